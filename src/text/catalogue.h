#pragma once

#include <string>
#include <string_view>

/// The languages that the game speaks.
enum class Language { Korean, English, Japanese, Chinese, German, French, Spanish, Italian, Russian };

inline constexpr int kLanguageCount = 9;
inline constexpr int kMessageCount = 1022;

/// The language for a locale such as "de", "zh_TW", "zh-Hans-CN" or "ru_RU.UTF-8"; English where the game has none.
Language LanguageOf(std::string_view locale);
/// Nothing when `code` is one of the nine codes that name the languages ("ko", "en" ...), else a sentence that names
/// it and says why it is refused.
std::string CheckLanguageCode(const std::string& code);

/// A message of the catalogue, or the language's default text for an index that it has no message for.
std::string_view Message(Language language, int index);
/// Whether the language has a message of its own at the index.
bool HasMessage(Language language, int index);
