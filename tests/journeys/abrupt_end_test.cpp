// The real game ended without warning, during play and during purchases, and on a full disk: the save opens again,
// every purchase is whole or absent, and nothing that was saved is lost.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "data/game_data_manager.h"
#include "drive/driver.h"
#include "lobby/story/story.h"
#include "platform/handle.h"
#include "platform/sqlite.h"
#include "support/temp_folder.h"
#include "text/language_mgr.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Entries = std::vector<std::pair<std::string, long long>>;

constexpr int kKillsPerCase = 3;
constexpr int kRelicPlaces = 256;

fs::path DriveProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "drive"; }

/// The `drive` program as a process of its own, fed a script and stopped by SIGKILL or by the script's end.
class Game {
public:
    Game(const fs::path& save, const std::string& script, std::optional<off_t> largest_file = {}) {
        int input[2], output[2];
        if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("no pipe");
        const std::string program = DriveProgram(), folder = save;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            for (const int end : {input[0], input[1], output[0], output[1], quiet}) close(end);
            if (largest_file) {
                // A full disk, as far as this process can tell.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(*largest_file), static_cast<rlim_t>(*largest_file)};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            execl(program.c_str(), program.c_str(), "--save", folder.c_str(), nullptr);
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        output_.reset(fdopen(output[0], "r"));
        const FilePtr script_in(fdopen(input[1], "w"));
        fputs(script.c_str(), script_in.get());
    }
    ~Game() {
        if (pid_ > 0) Kill();
    }

    /// Waits for the answer to that many commands; false if the program ended first.
    bool Answered(int commands) {
        char line[4096];
        while (answered_ < commands && fgets(line, sizeof line, output_.get())) {
            last_ = line;
            if (last_.starts_with("ok") || last_.starts_with("error")) ++answered_;
        }
        return answered_ >= commands;
    }

    /// The last line that the program wrote before it ended.
    std::string LastWord() {
        Answered(std::numeric_limits<int>::max());
        return last_;
    }

    /// Waits for the program's end, and tells whether it was a clean one.
    bool Finished() {
        int status = 0;
        waitpid(std::exchange(pid_, 0), &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void Kill() {
        kill(pid_, SIGKILL);
        Finished();
    }

private:
    using FilePtr = platform::Handle<FILE, fclose>;
    pid_t pid_ = 0;
    FilePtr output_;
    int answered_ = 0;
    std::string last_;
};

Entries Lobby(Entries more) {
    Entries entries = {{"TutoFir", 1010}, {"Stf", 21}, {"TrophyData", (1ll << 34) - 1}};
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

void Prepare(const fs::path& save, const Entries& entries) {
    Driver setter({.save = save});
    setter.Set("ID", "Tester");
    for (const auto& [key, value] : entries) setter.Set(key, value);
}

int Relics(Driver& game) {
    int relics = 0;
    for (int place = 0; place < kRelicPlaces; ++place) relics += game.GetInt("LBEQITEM" + std::to_string(place)) >= 0;
    return relics;
}

/// All the levels that stat rolls have raised.
long long StatLevels(Driver& game) {
    long long levels = 0;
    for (int type = 0; type < kStatLevelTypes; ++type) levels += game.GetInt("st" + std::to_string(type));
    return levels;
}

/// A purchase or a payment, before it, the commands that lead up to it, and what it changes.
struct Deal {
    const char* name;
    Entries save;
    std::string lead_up;  ///< Commands answered before the deal can begin, a line each.
    std::string deal;     ///< The deal, and some time after it.
    std::function<std::vector<long long>(Driver&)> shown;
};

const Deal kDeals[] = {
    {"a run's payment", Lobby({{"Energy", 20}}), "scene Lobby\nwait 1\n", "tap play\nwait 4\nbot 3\n",
     [](Driver& game) {
         return std::vector<long long>{game.GetInt("Energy"), game.GetInt("SNNUM") >= 0};
     }},
    {"a hero", Lobby({{"Coin", 5000}}), "scene Lobby\nwait 1\ntap heroes\ntap hero-2\n", "tap hero-buy-coins\nwait 1\n",
     [](Driver& game) {
         return std::vector<long long>{game.GetInt("Coin"), game.GetInt("SkinData")};
     }},
    {"a relic from a box", Lobby({{"Gem", 100}}), "scene Lobby\nwait 1\ntap boxes\n",
     "tap plain-box-gems\nwait 2\ntap box-ok\nwait 1\n",
     [](Driver& game) {
         return std::vector<long long>{game.GetInt("Gem"), Relics(game)};
     }},
    {"a stat roll", Lobby({{"Coin", 5000}, {"PlayerLevel", 5}}), "scene Lobby\nwait 1\ntap training\n",
     "tap stat-roll-buy\nwait 6\n",
     [](Driver& game) {
         return std::vector<long long>{game.GetInt("Coin"), StatLevels(game)};
     }},
    {"an ad's energy", Lobby({{"Energy", 3}}), "scene Lobby\nwait 1\ntap play\ntap message-close\n",
     "tap watch\nwait 4\n", [](Driver& game) { return std::vector<long long>{game.GetInt("Energy")}; }},
    {"a doubled reward",
     Lobby({{"SNNUM", 9},
            {"FirstStart", 7},
            {"Killcn", 999},
            {"pHp", 100},
            {"Coin", 1000},
            {"RewardCoin", 900},
            {"PlayerLevel", 10}}),
     "scene main\nwait 1\nkey down Right\nwait 6\nkey up Right\nwait 1\n", "tap result-double\nwait 4\n",
     [](Driver& game) { return std::vector<long long>{game.GetInt("Coin")}; }},
    {"a pack", Lobby({}), "scene Lobby\nwait 1\ntap packs\ntap one-pack-0-buy\n", "tap purchase-confirm\nwait 1\n",
     [](Driver& game) {
         return std::vector<long long>{game.GetInt("Gem"), game.GetInt("ShopPackData"), Relics(game)};
     }},
};

int Commands(const std::string& script) { return static_cast<int>(std::ranges::count(script, '\n')); }

/// Opens the save the way a player would, and reads what the deal changes.
std::vector<long long> Reopen(const fs::path& save, const Deal& deal) {
    Driver game({.save = save});
    auto shown = deal.shown(game);
    for (const char* scene : {"Logo", "Lobby"}) {
        EXPECT_NO_THROW(game.Load(scene));
        EXPECT_NO_THROW(game.Wait(2));
    }
    return shown;
}

TEST(AbruptEnd, APurchaseOrPaymentCutShortByAKillIsWholeOrAbsentAndTheSaveOpens) {
    std::mt19937 dice(testing::UnitTest::GetInstance()->random_seed());
    for (const Deal& deal : kDeals) {
        SCOPED_TRACE(deal.name);
        // Once to the end, to learn what the deal changes and how long it takes.
        TempFolder whole;
        Prepare(whole.path(), deal.save);
        std::vector<long long> before;
        {
            Driver game({.save = whole.path()});
            before = deal.shown(game);
        }
        Game once(whole.path(), deal.lead_up + deal.deal);
        ASSERT_TRUE(once.Answered(Commands(deal.lead_up)));
        const auto start = Clock::now();
        ASSERT_TRUE(once.Finished());
        const auto span = Clock::now() - start;
        const auto after = Reopen(whole.path(), deal);
        ASSERT_NE(after, before) << "the deal changed nothing";

        for (int kill = 0; kill < kKillsPerCase; ++kill) {
            TempFolder cut;
            Prepare(cut.path(), deal.save);
            Game game(cut.path(), deal.lead_up + deal.deal);
            ASSERT_TRUE(game.Answered(Commands(deal.lead_up)));
            std::this_thread::sleep_for(span * std::uniform_real_distribution(0.0, 1.0)(dice));
            game.Kill();
            const auto found = Reopen(cut.path(), deal);
            EXPECT_TRUE(found == before || found == after) << "kill " << kill;
        }
    }
}

TEST(AbruptEnd, AKillDuringPlayLeavesASaveThatOpensAndARunThatResumes) {
    std::mt19937 dice(testing::UnitTest::GetInstance()->random_seed());
    struct Case {
        const char* scene;
        bool new_player;  ///< Killed from the first moment on, while the save is still being made.
    };
    for (const auto [scene, new_player] : {Case{"Logo", true}, Case{"Lobby", false}, Case{"main", false}}) {
        SCOPED_TRACE(scene);
        TempFolder save;
        if (!new_player) Prepare(save.path(), Lobby({{"Coin", 90'000}, {"Gem", 9000}, {"Energy", 100}}));
        for (int kill = 0; kill < kKillsPerCase; ++kill) {
            Game game(save.path(), std::string("scene ") + scene + "\nmonkey 20000\n");
            if (!new_player) {
                ASSERT_TRUE(game.Answered(1));
            }
            const int most = new_player ? 300 : 1500;
            std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(0, most)(dice)));
            game.Kill();
            // It opens, and a run cut short resumes.
            Driver reopened({.save = save.path()});
            for (const char* again : {"Logo", scene}) {
                EXPECT_NO_THROW(reopened.Load(again));
                EXPECT_NO_THROW(reopened.Wait(3));
            }
        }
    }
}

/// A chapter that the lobby's play begins before the run of its chapter: the story flow before it, and that chapter.
struct Cue {
    int flow, chapter;
};

/// Opens the game at the title, as a player would after a quit, and taps it.
std::unique_ptr<Driver> Restart(const fs::path& save) {
    auto game = std::make_unique<Driver>(Driver::Options{.save = save});
    game->Load("Logo");
    game->Wait(1);
    game->Tap("start");
    game->Wait(2);
    return game;
}

/// Kills the game after so many taps on the chapter that `cue` begins, and plays on from the title.
void CutShort(Cue cue, int read) {
    const StoryChapter& told = *StoryChapterOf(cue.flow + 1);
    TempFolder save;
    Prepare(
        save.path(),
        Lobby({{"Stf", cue.flow}, {"SNLEVEL0", cue.chapter}, {"StageClearLevel0", 10 * cue.chapter}, {"Energy", 20}}));
    std::string script = "scene Lobby\nwait 1\ntap play\nwait 2\n";
    for (int tap = 0; tap < read; ++tap) script += "tap story-tap\n";
    {
        Game game(save.path(), script);
        ASSERT_TRUE(game.Answered(Commands(script)));
        game.Kill();
    }

    auto game = Restart(save.path());
    ASSERT_EQ(game->SceneName(), "Story1");
    EXPECT_EQ(game->Text("story-title"), GetMsg(told.title));
    EXPECT_EQ(game->Text("line"), GetMsg(told.pages[0].line)) << "from its first page";
    game->Bot(120);
    ASSERT_NE(game->SceneName(), "Story1") << "told to its end";
    game.reset();  // Quit once more, after the chapter.

    game = Restart(save.path());
    if (game->SceneName() == "Story1") {
        EXPECT_NE(game->Text("story-title"), GetMsg(told.title)) << "told once";
        return;
    }
    EXPECT_EQ(game->SceneName(), "Lobby");
    game->Tap("play");
    game->Wait(1);
    EXPECT_EQ(game->SceneName(), "main") << "the chapter's run, with no story before it";
}

TEST(AbruptEnd, AStoryChapterCutShortIsToldAgainWholeBeforeItsRunAndOnlyOnce) {
    const Cue cues[] = {{3, 1},  {6, 2},  {9, 3},  {10, 4},  {11, 5},  {12, 6},
                        {13, 7}, {14, 8}, {15, 9}, {16, 10}, {17, 11}, {18, 12}};
    for (const Cue cue : cues) {
        const int pages = static_cast<int>(StoryChapterOf(cue.flow + 1)->pages.size());
        for (const int read : {0, pages / 2, pages - 1}) {
            SCOPED_TRACE("chapter of flow " + std::to_string(cue.flow + 1) + ", killed after " + std::to_string(read) +
                         " taps");
            EXPECT_NO_THROW(CutShort(cue, read));
        }
    }
}

/// Every row of the file, as stored.
std::set<std::pair<std::string, std::string>> Rows(const fs::path& save) {
    platform::SqlDatabase file(save / "prefs.db");
    std::set<std::pair<std::string, std::string>> rows;
    auto select = file.Prepare("SELECT name, value FROM prefs");
    while (select.Step()) rows.emplace(select.Text(0), select.Text(1));
    return rows;
}

TEST(AbruptEnd, AFullDiskLosesNothingThatWasSaved) {
    TempFolder save;
    Entries full = Lobby({{"Coin", 90'000}, {"Gem", 9000}, {"Energy", 100}});
    for (int place = 0; place < kRelicPlaces; ++place)
        full.emplace_back("LBEQITEM" + std::to_string(place), place % 120);
    Prepare(save.path(), full);
    const auto saved = Rows(save.path());
    std::set<std::string> names;
    for (const auto& row : saved) names.insert(row.first);

    // No file may grow past the largest there is: the log, which every commit writes first, soon meets the limit.
    // A run changes no relic and takes no coins.
    off_t largest = 0;
    for (const auto& file : fs::directory_iterator(save.path()))
        largest = std::max<off_t>(largest, static_cast<off_t>(file.file_size()));
    Game game(save.path(), "scene Lobby\nwait 1\ntap play\nwait 5\nbot 60\n", largest);
    // A failed commit is trouble outside the game: the game goes on, and ends well.
    EXPECT_THAT(game.LastWord(), testing::StartsWith("ok"));
    EXPECT_TRUE(game.Finished());

    for (const auto& row : Rows(save.path())) names.erase(row.first);
    EXPECT_EQ(names, std::set<std::string>{}) << "entries lost";
    Driver reopened({.save = save.path()});
    for (int place = 0; place < kRelicPlaces; ++place)
        EXPECT_GE(reopened.GetInt("LBEQITEM" + std::to_string(place)), 0) << "relic " << place;
    EXPECT_GE(reopened.GetInt("Coin"), 90'000);
    EXPECT_NO_THROW(reopened.Load("Logo"));
    EXPECT_NO_THROW(reopened.Wait(3));
}

}  // namespace
