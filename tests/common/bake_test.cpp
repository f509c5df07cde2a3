/*
 * Runs the bake tool as a process of its own on one small sound source at a time, and compares the
 * files it makes, or the first line of its error stream, with what is expected. Sources, output,
 * cache and log share a temporary folder named by process id, which is deleted after each bake so
 * that no case finds another's files.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

/// Bakes one sound source on its own and returns the bake's first line of complaint, or "baked" with what it made.
std::string Bake(const std::string& name, std::string_view source) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("bake-{}", getpid());
    std::filesystem::create_directories(folder / "sources/sound/Sfx");
    std::ofstream(folder / "sources/sound/Sfx" / name) << source;
    // The quotes keep a path with spaces in one piece for the shell, and -B stops Python from
    // writing bytecode beside the tool's sources.
    const std::string command = fmt::format("'{0}' -B '{1}/tools/bake' '{2}/sources' '{2}/out' '{2}/cache' 2>'{2}/log'",
                                            PYTHON, SOURCE_DIR, folder.string());
    std::string answer;
    if (std::system(command.c_str()) != 0) {
        std::getline(std::ifstream(folder / "log"), answer);
    } else {
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder / "out")) {
            if (file.is_regular_file()) answer += " " + file.path().lexically_relative(folder / "out").string();
        }
        answer = "baked" + answer;
    }
    std::filesystem::remove_all(folder);
    return answer;
}

TEST(Bake, TurnsSoundSourcesIntoClipsAndNamesTheSourceAtFault) {
    // In 4/4 with L:1/8 a bar holds eight plain notes. The second bar of long.abc, CDEF GABcd, has
    // nine and draws a warning, while C8 in short.abc fills its bar exactly.
    const std::string score = "X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n%%MIDI drum dd 36 38 90 90\n%%MIDI drumon\n";
    const struct {
        std::string name, source, answer;
    } cases[] = {
        {"ping.sox", "# a ping\nsynth 0.1 sine 880\nsynth 0.1 sine 1320 pad 0.05\n", "baked Sfx/ping.wav"},
        {"tune.abc", score + "\"C\"CDEF GABc|\"G\"BAGF EDCD|]\n", "baked Sfx/tune.ogg"},
        {"buzz.sox", "synth 0.1 sine 880\nwobble 3\n", "buzz.sox: line 2: sox"},
        {"empty.sox", "# nothing\n", "empty.sox: the recipe has no layer"},
        {"quiet.sox", "synth 0.1 sine 880 vol 0\n", "quiet.sox: it is silent"},
        {"odd.abc", score + "CDEF GA#Bc|]\n", "odd.abc: Error"},
        {"long.abc", score + "CDEF GABc|CDEF GABcd|CDEF GABc|]\n", "long.abc: Warning"},
        {"short.abc", score + "C8|]\n", "short.abc: it rings on for longer than it lasts"},
    };
    for (const auto& [name, source, answer] : cases)
        EXPECT_THAT(Bake(name, source), testing::HasSubstr(answer)) << name;
}

}  // namespace
