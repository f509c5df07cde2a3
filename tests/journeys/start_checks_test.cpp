// The real programs, started with no display at all: what they are given is checked before a window is asked for, and
// a refusal is one line and status 1.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/preferences.h"
#include "support/temp_folder.h"

namespace {

using namespace testing;

struct Ending {
    int status = -1;
    std::string output;
};

/// Runs a program of the build with no display and no input, and gives its status and all that it printed.
/// `variables` are set for it as `NAME=value ...`.
Ending Start(const std::string& program, const std::string& arguments, const std::string& variables = {}) {
    const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
    Ending ending;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy " + variables + " '" +
                                file.string() + "' " + arguments + " </dev/null 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) ending.output += buffer;
        const int status = pclose(pipe);
        if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
    }
    return ending;
}

bool OneLine(const std::string& text) { return text.ends_with('\n') && std::ranges::count(text, '\n') == 1; }

class StartChecks : public Test {
protected:
    std::string WithClock(const std::string& url) {
        std::ofstream(settings) << "[clock]\nurl = '" << url << "'\n";
        return "--save '" + save.path().string() + "' --settings '" + settings.string() + "'";
    }

    TempFolder save, folder;
    std::filesystem::path settings = folder.path() / "mine.toml";
};

const char* const kPrograms[] = {"tendoors", "drive"};

TEST_F(StartChecks, ALanguageCodeOutsideTheNineIsNamedAndRefused) {
    for (const char* program : kPrograms) {
        for (const std::string code : {"pt", "en_US", "EN", "klingon"}) {
            const Ending ending = Start(program, "--save '" + save.path().string() + "' --lang " + code);
            EXPECT_EQ(ending.status, 1) << program << " " << code;
            EXPECT_TRUE(OneLine(ending.output)) << ending.output;
            EXPECT_THAT(ending.output, AllOf(HasSubstr("--lang"), HasSubstr(code + " is not one of"))) << program;
        }
        // One of the nine passes.
        const Ending fine = Start(program, "--save '" + save.path().string() + "' --lang de");
        EXPECT_THAT(fine.output, Not(HasSubstr("--lang"))) << program;
    }
}

TEST_F(StartChecks, AClockThatIsNoWebAddressIsNamedAndRefused) {
    for (const char* program : kPrograms) {
        for (const char* url : {"ftp://127.0.0.1/", "file:///etc/hostname", "127.0.0.1:32292", "http://"}) {
            const Ending ending = Start(program, WithClock(url));
            EXPECT_EQ(ending.status, 1) << program << " " << url;
            EXPECT_TRUE(OneLine(ending.output)) << ending.output;
            EXPECT_THAT(ending.output, AllOf(HasSubstr("mine.toml"), HasSubstr("clock.url"), Not(HasSubstr(url))))
                << program;
        }
        for (const char* url : {"https://127.0.0.1:1/", "HTTP://127.0.0.1:1/"}) {
            EXPECT_THAT(Start(program, WithClock(url)).output, Not(HasSubstr("clock.url"))) << program << " " << url;
        }
    }
}

TEST_F(StartChecks, ASaveFolderInUseIsRefusedInOneLineWhereNoBoxCanBeShown) {
    const platform::Preferences first(save.path());
    for (const char* program : kPrograms) {
        // A window that draws nowhere, so that the game reaches its save; it has no way to show a box. It loads the
        // system's drawing libraries and unloads them at the end, after which their own leaks cannot be told apart.
        const bool window = std::string_view(program) == "tendoors";
        const Ending ending = Start(program, "--save '" + save.path().string() + "'",
                                    window ? "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0" : "");
        EXPECT_EQ(ending.status, 1) << program;
        EXPECT_TRUE(OneLine(ending.output)) << ending.output;
        EXPECT_THAT(ending.output, HasSubstr("another game is using it")) << program;
    }
}

}  // namespace
