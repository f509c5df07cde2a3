#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// What `settings.toml` says, table by table.
struct Settings {
    struct Server {
        std::string host;
        std::uint16_t port = 0;
    };
    struct Page {
        std::string url;
    };
    struct Ads {
        std::string game_id;
        std::string revive_unit;
        std::string stars_unit;
    };
    /// Secrets: never log them.
    struct Save {
        std::string key_password;
        std::string cipher_password;
        std::array<std::uint8_t, 8> salt{};

        bool operator==(const Save&) const = default;
    };

    Server server;
    Page clock;
    Page store;
    Ads ads;
    Save save;
};

/// Reads every key from `defaults_file`, then those that `override_file` names.
/// Throws std::runtime_error with one line that names the file and the key, but never a value.
Settings LoadSettings(const std::filesystem::path& defaults_file,
                      const std::optional<std::filesystem::path>& override_file = std::nullopt);

}  // namespace platform
