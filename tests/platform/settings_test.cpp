/*
 * Checks how LoadSettings lays a player's TOML file over the defaults in settings.toml, and what
 * it says when either is at fault. LoadWith writes the override file and loads both, so a test
 * needs just the text of the overrides. The last test passes its own file as the defaults instead.
 */
#include "platform/settings.h"

#include <gmock/gmock.h>

#include <fstream>

#include "support/temp_folder.h"

namespace {

using namespace testing;

class SettingsFile : public Test {
protected:
    platform::Settings LoadWith(const std::string& overrides) {
        // The stream is a temporary, so the file is flushed and closed before the load reads it.
        // Opening it also empties it, so no case sees the text of the one before.
        std::ofstream(file) << overrides;
        return platform::LoadSettings(SOURCE_DIR "/settings.toml", file);
    }

    TempFolder folder;
    std::filesystem::path file = folder.path() / "mine.toml";
};

TEST_F(SettingsFile, OverridesOnlyTheKeysThatItNames) {
    const auto settings = LoadWith("[server]\nport = 4000\n[save]\nsalt = '00ff10A0b1c2d3e4'");
    EXPECT_EQ(settings.server.port, 4000);
    EXPECT_EQ(settings.server.host, "127.0.0.1");
    // Sixteen hex digits make eight bytes, and capitals count: 'A0' gives 0xa0.
    EXPECT_THAT(settings.save.salt, ElementsAre(0x00, 0xff, 0x10, 0xa0, 0xb1, 0xc2, 0xd3, 0xe4));
    EXPECT_THAT(settings.save.key_password, MatchesRegex("[a-z0-9]{35}"));
    EXPECT_THAT(settings.save.cipher_password, MatchesRegex("[a-z0-9]{32}"));
}

TEST_F(SettingsFile, AFaultIsOneLineWithFileAndKeyButNoValue) {
    // Values that must not leak contain "secret". The second salt has the right length, 16, and
    // fails for its letters. An unquoted value is a syntax error, so the message names the line.
    const std::pair<const char*, const char*> cases[] = {
        {"[server]\nprot = 1", "server.prot"},
        {"colour = 1", "colour"},
        {"[server]\nport = 65536", "server.port"},
        {"[server]\nport = '80'", "server.port"},
        {"[clock]\nurl = 5", "clock.url"},
        {"[save]\nsalt = 'secret'", "save.salt"},
        {"[save]\nsalt = 'secret0123456789'", "save.salt"},
        {"[save]\nkey_password = secret", "line 2"},
    };
    for (const auto& [text, named] : cases) {
        const auto load = [&, &text = text] { LoadWith(text); };
        EXPECT_THAT(load, ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("mine.toml"), HasSubstr(named),
                                                                  Not(HasSubstr("secret")), Not(HasSubstr("\n")))))
            << text;
    }
}

TEST_F(SettingsFile, TheDefaultsMustExistAndBeComplete) {
    // Runs twice: first with no file there, then with one that lacks the port.
    const auto load = [&] { platform::LoadSettings(file); };
    EXPECT_THAT(load, ThrowsMessage<std::runtime_error>(HasSubstr("cannot be read")));
    std::ofstream(file) << "[server]\nhost = 'here'";
    EXPECT_THAT(load, ThrowsMessage<std::runtime_error>(HasSubstr("missing key server.port")));
}

}  // namespace
