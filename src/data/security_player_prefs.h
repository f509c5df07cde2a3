#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// Typed values in the platform's preference store, under hashed names, enciphered and with a digest of their own.
/// An entry that is absent, empty, damaged or not of the asked type reads as the default; a damaged one is kept aside
/// in the store before a write or a deletion replaces it. Main thread only.
class SecurityPlayerPrefs {
public:
    SecurityPlayerPrefs() = delete;

    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetLong(std::string_view key, std::int64_t value);
    /// Keeps 7 significant digits.
    static void SetFloat(std::string_view key, float value);

    static void DeleteKey(std::string_view key);
    /// Wipes the plain sound options too.
    static void DeleteAll();
    static void Save();
};
