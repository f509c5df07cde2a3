/*
 * Fills a `Settings` from TOML through a list of keys, each pairing a table and a name with a
 * reader that checks a value and stores it straight into its field. `LoadSettings` applies the
 * defaults file, demands every key there, then applies the override over the same fields. Both
 * files pass the same checks, so an unknown key or an unexpected value in either ends the load
 * with an exception.
 */
#include "platform/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>

namespace platform {
namespace {

// The views point at string literals, and `read` refers to a field of the `Settings` being filled,
// so a key must not outlive that object.
struct Key {
    std::string_view table;
    std::string_view name;
    std::string_view expected;
    std::function<bool(const toml::node&)> read;  ///< False when the value is not as expected.
};

Key TextKey(std::string_view table, std::string_view name, std::string& out) {
    return {table, name, "a text that is not empty", [&out](const toml::node& node) {
                // `value_exact` does not convert, so a number in place of a text gives the empty
                // string and is refused.
                out = node.value_exact<std::string>().value_or("");
                return !out.empty();
            }};
}

/// The clock's requests speak http(s) alone: any other address would fail at every request, unseen.
Key WebKey(std::string_view table, std::string_view name, std::string& out) {
    return {table, name, "an http or https address", [&out](const toml::node& node) {
                out = node.value_exact<std::string>().value_or("");
                const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
                return std::ranges::any_of(std::array{"http://", "https://"}, [&](std::string_view scheme) {
                    return out.size() > scheme.size() &&
                           std::ranges::equal(out.substr(0, scheme.size()), scheme, {}, lower);
                });
            }};
}

Key PortKey(std::string_view table, std::string_view name, std::uint16_t& out) {
    return {table, name, "a whole number from 1 to 65535", [&out](const toml::node& node) {
                const std::int64_t port = node.value_exact<std::int64_t>().value_or(0);
                // The cast may wrap, as 65536 becomes 0, but the range is checked on the full
                // 64-bit value, and a refusal ends the load.
                out = static_cast<std::uint16_t>(port);
                return port >= 1 && port <= std::numeric_limits<std::uint16_t>::max();
            }};
}

Key SaltKey(std::string_view table, std::string_view name, std::span<std::uint8_t> out) {
    return {table, name, "a text of 16 hex digits", [out](const toml::node& node) {
                const std::string hex = node.value_exact<std::string>().value_or("");
                // Two digits make one byte, so the 8-byte salt needs 16 characters. The check also
                // keeps the reads below inside the text.
                if (hex.size() != 2 * out.size()) return false;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const char* digits = &hex[2 * i];
                    // `from_chars` stops at the first character that is no hex digit, so "1g" ends
                    // one short of the pair and is refused.
                    if (std::from_chars(digits, digits + 2, out[i], 16).ptr != digits + 2) return false;
                }
                return true;
            }};
}

[[noreturn]] void Fail(const std::filesystem::path& file, std::string why) {
    std::ranges::replace(why, '\n', ' ');  // A quoted key may hold a line break.
    throw std::runtime_error(fmt::format("{}: {}", file.string(), why));
}

toml::table Parse(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) Fail(file, "is a folder, not a settings file");
    try {
        return toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
        // The parser's own description quotes the file, which holds secrets.
        const auto where = error.source().begin;
        // The position is unset when the file could not be opened, since nothing was parsed.
        if (!where) Fail(file, "cannot be read");
        Fail(file, fmt::format("malformed TOML at line {}, column {}", where.line, where.column));
    }
}

void Apply(const std::filesystem::path& file, const toml::table& root, std::span<const Key> keys) {
    for (const auto& [table_key, table] : root) {
        const std::string_view table_name = table_key.str();
        // Settings live inside tables, so a plain value at the top level is refused even if its
        // name is that of a table.
        if (!table.is_table()) Fail(file, fmt::format("unknown key {}", table_name));
        for (const auto& [name_key, value] : *table.as_table()) {
            const std::string_view name = name_key.str();
            const auto key =
                std::ranges::find_if(keys, [&](const Key& k) { return k.table == table_name && k.name == name; });
            if (key == keys.end()) Fail(file, fmt::format("unknown key {}.{}", table_name, name));
            if (!key->read(value)) Fail(file, fmt::format("{}.{} must be {}", table_name, name, key->expected));
        }
    }
}

}  // namespace

Settings LoadSettings(const std::filesystem::path& defaults_file,
                      const std::optional<std::filesystem::path>& override_file) {
    Settings settings;
    const Key keys[] = {
        TextKey("server", "host", settings.server.host),
        PortKey("server", "port", settings.server.port),
        WebKey("clock", "url", settings.clock.url),
        TextKey("store", "url", settings.store.url),
        TextKey("ads", "game_id", settings.ads.game_id),
        TextKey("ads", "revive_unit", settings.ads.revive_unit),
        TextKey("ads", "stars_unit", settings.ads.stars_unit),
        TextKey("save", "key_password", settings.save.key_password),
        TextKey("save", "cipher_password", settings.save.cipher_password),
        SaltKey("save", "salt", settings.save.salt),
    };

    const toml::table defaults = Parse(defaults_file);
    Apply(defaults_file, defaults, keys);
    // Only the defaults must be complete. The override is applied after this check and may name a
    // few keys, leaving the others at their defaults.
    for (const Key& key : keys) {
        if (!defaults[key.table][key.name]) Fail(defaults_file, fmt::format("missing key {}.{}", key.table, key.name));
    }
    if (override_file) Apply(*override_file, Parse(*override_file), keys);
    return settings;
}

}  // namespace platform
