// A save that the game cannot read, or cannot write for now, is told to the player on the screen where it happens, in
// the player's language, and what was bought meanwhile is kept.

#include <gmock/gmock.h>

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "common/save_notices.h"
#include "drive/driver.h"
#include "platform/handle.h"
#include "support/full_disk.h"
#include "text/catalogue.h"
#include "text/msg.h"

namespace {

using namespace testing;
namespace fs = std::filesystem;

std::string Said(const char* language, Msg message) {
    return std::string(::Message(LanguageOf(language), static_cast<int>(message)));
}

TEST(TroubledSave, ASaveSetAsideIsToldOnTheTitleInThePlayersLanguageWithWhereItIsKept) {
    for (const char* language : {"en", "de", "ru", "ja"}) {
        SCOPED_TRACE(language);
        TempFolder home;
        const fs::path save = home.path() / "home/aplayerwithalongname/.local/share/tendoors";
        fs::create_directories(save);
        std::ofstream(save / "prefs.db") << "no database at all";
        Driver game({.save = save, .language = language});
        game.Load("Logo");
        EXPECT_EQ(game.Text("message-text"),
                  Said(language, Msg::SaveSetAside) + "\n" + (save / "prefs.db.damaged").string());
        EXPECT_THAT(game.Faults(), IsEmpty());
        game.Tap("message-close");
        game.Load("Logo");
        EXPECT_FALSE(game.Shows("message-text"));
    }
}

/// What may lie where the save or one of its companions belongs, and is no file.
struct NoFile {
    const char* name;
    const char* under;  ///< The name in the save folder that it takes.
    void (*make)(const fs::path& place);
};

const NoFile kNoFiles[] = {
    {"a folder with a file in it", "prefs.db",
     [](const fs::path& place) {
         fs::create_directory(place);
         std::ofstream(place / "notes.txt") << "kept";
     }},
    {"a link to the null device", "prefs.db", [](const fs::path& place) { fs::create_symlink("/dev/null", place); }},
    {"a link to nothing", "prefs.db",
     [](const fs::path& place) { fs::create_symlink(place.string() + "-gone", place); }},
    {"a folder for the log", "prefs.db-wal", [](const fs::path& place) { fs::create_directory(place); }},
    {"a link to the null device for the journal", "prefs.db-journal",
     [](const fs::path& place) { fs::create_symlink("/dev/null", place); }},
    {"a link to the null device for the shared memory", "prefs.db-shm",
     [](const fs::path& place) { fs::create_symlink("/dev/null", place); }},
    {"a folder for the spare that takes each write", "prefs.db.spare",
     [](const fs::path& place) { fs::create_directory(place); }},
    {"a folder for the new file of a set-aside", "prefs.db.whole",
     [](const fs::path& place) { fs::create_directory(place); }},
};

TEST(TroubledSave, WhatIsNoFileInTheSavesPlaceIsSetAsideAndTheGameStarts) {
    for (const NoFile& kind : kNoFiles) {
        SCOPED_TRACE(kind.name);
        TempFolder save;
        const bool the_save = std::string_view(kind.under) == "prefs.db";
        if (!the_save) Driver({.save = save.path()}).Set("Coin", 123);
        fs::remove(save.path() / kind.under);  // The spare that the first game left.
        kind.make(save.path() / kind.under);
        {
            Driver game({.save = save.path(), .language = "it"});
            game.Load("Logo");
            if (the_save) {
                EXPECT_EQ(game.Text("message-text"),
                          Said("it", Msg::SaveSetAside) + "\n" + (save.path() / "prefs.db.damaged").string());
            } else {
                EXPECT_FALSE(game.Shows("message-text")) << "the save itself is whole";
                EXPECT_EQ(game.GetInt("Coin"), 123);
            }
            game.Set("Coin", 456);
        }
        EXPECT_EQ(Driver({.save = save.path()}).GetInt("Coin"), 456);
        // What was set aside is still what it was: a link stays a link, a folder keeps what it holds.
        const fs::path aside = save.path() / (the_save ? "prefs.db.damaged" : std::string(kind.under) + ".damaged");
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        if (fs::is_directory(fs::symlink_status(aside)) && the_save) {
            EXPECT_TRUE(fs::exists(aside / "notes.txt"));
        }
    }
}

/// A memory file system of its own, given a save and then made read-only; empty where this process may not mount.
class ReadOnlyDisk {
public:
    ReadOnlyDisk() {
        mounted_ = mount("tendoors-test", folder_.path().c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted_) return;
        Driver({.save = Folder()}).Set("Coin", 77);
        read_only_ = mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyDisk() {
        if (mounted_) umount2(folder_.path().c_str(), MNT_DETACH);
    }
    ReadOnlyDisk(const ReadOnlyDisk&) = delete;
    ReadOnlyDisk& operator=(const ReadOnlyDisk&) = delete;

    bool Usable() const { return read_only_; }
    fs::path Folder() const { return folder_.path() / "save"; }

private:
    TempFolder folder_;
    bool mounted_ = false, read_only_ = false;
};

TEST(TroubledSave, ASaveFolderThatCannotBeUsedIsRefusedWithWhyInThePlayersLanguage) {
    using Reason = platform::Preferences::Refusal::Reason;
    TempFolder home;
    const fs::path in_use = home.path() / "in use", under_a_file = home.path() / "a file" / "save";
    const platform::Preferences first(in_use);
    std::ofstream(home.path() / "a file") << "no folder";
    ReadOnlyDisk read_only;
    const struct {
        const char* name;
        fs::path folder;
        const char* locale;
        Reason reason;
        Msg said;
    } kRefusals[] = {
        {"another game uses it", in_use, "ko_KR.UTF-8", Reason::InUse, Msg::SaveInUse},
        {"a file lies in its path", under_a_file, "de", Reason::Unwritable, Msg::SaveUnwritable},
        {"its disk is read-only", read_only.Folder(), "ja", Reason::Unwritable, Msg::SaveUnwritable},
    };
    for (const auto& refusal : kRefusals) {
        SCOPED_TRACE(refusal.name);
        if (refusal.folder == read_only.Folder() && !read_only.Usable()) continue;  // No right to mount one here.
        try {
            Driver game({.save = refusal.folder});
            ADD_FAILURE() << "the game started";
        } catch (const platform::Preferences::Refusal& refused) {
            EXPECT_EQ(refused.reason, refusal.reason);
            EXPECT_THAT(refused.what(), HasSubstr(refusal.folder.string()));
            const std::string told = Said(refusal.locale, refusal.said);
            EXPECT_EQ(TextOfTheRefusal(refusal.locale, refused),
                      refusal.reason == Reason::InUse ? told : told + "\n" + refusal.folder.string());
        }
    }
}

TEST(TroubledSave, AFileFoundDamagedDuringPlayIsToldAtOnceAndLosesNothing) {
    TempFolder save;
    {
        Driver setter({.save = save.path()});
        setter.Set("Coin", 5000);
        for (int place = 0; place < 256; ++place) setter.Set("LBEQITEM" + std::to_string(place), place % 120);
    }
    std::fstream(save.path() / "prefs.db", std::ios::in | std::ios::out | std::ios::binary)
        .seekp(8192)
        .write(std::string(4096, '\xff').data(), 4096);
    {
        Driver game({.save = save.path(), .language = "fr"});
        game.Load("Lobby");
        game.Set("Coin", 4321);
        game.Wait(0.1f);
        EXPECT_EQ(game.Text("message-text"),
                  Said("fr", Msg::SaveRewritten) + "\n" + (save.path() / "prefs.db.damaged").string());
    }
    Driver reopened({.save = save.path()});
    EXPECT_EQ(reopened.GetInt("Coin"), 4321);
    EXPECT_EQ(reopened.GetInt("LBEQITEM255"), 255 % 120);
}

/// Plays the game in a process of its own, which ends by a kill of its own at the point that matters once `play` has
/// found what it looked for: no destructor runs and nothing is saved on the way out. True where it was killed there.
bool KilledAfter(const fs::path& save, const std::function<bool(Driver&)>& play) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            Driver game({.save = save, .language = "de"});
            if (play(game)) raise(SIGKILL);
        } catch (...) {
        }
        _exit(3);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// A save of many entries whose third page is overwritten, which the game finds when it next writes there.
void SaveDamagedInside(const fs::path& save) {
    {
        Driver setter({.save = save});
        setter.Set("Coin", 5000);
        for (int place = 0; place < 256; ++place) setter.Set("LBEQITEM" + std::to_string(place), place % 120);
    }
    std::fstream(save / "prefs.db", std::ios::in | std::ios::out | std::ios::binary)
        .seekp(8192)
        .write(std::string(4096, '\xff').data(), 4096);
}

TEST(TroubledSave, WhatBecameOfTheSaveIsToldAtTheNextStartWhenTheGameIsKilledBeforeItCouldTell) {
    const struct {
        const char* name;
        void (*prepare)(const fs::path& save);
        bool (*play)(Driver& game);
        Msg told;
        long long coin;
    } kKills[] = {
        {"set aside, killed before the first frame",
         [](const fs::path& save) {
             fs::create_directories(save);
             std::ofstream(save / "prefs.db") << "no database at all";
         },
         [](Driver& game) { return game.Get("Coin").empty(); }, Msg::SaveSetAside, 0},
        {"set aside, killed after frames with nothing to tell it in",
         [](const fs::path& save) {
             fs::create_directories(save);
             fs::create_directory(save / "prefs.db");
         },
         [](Driver& game) {
             game.Wait(0.5f);
             return true;
         },
         Msg::SaveSetAside, 0},
        {"written anew at the start, killed before a frame", SaveDamagedInside,
         [](Driver& game) { return game.GetInt("Coin") == 5000; }, Msg::SaveRewritten, 5000},
        {"written anew when hidden after damage during play, killed at once",
         [](const fs::path& save) { Driver({.save = save}).Set("Coin", 5000); },
         [](Driver& game) {
             game.Set("Coin", 4321);
             game.Step();
             std::fstream(game.options.save / "prefs.db", std::ios::in | std::ios::out | std::ios::binary)
                 .seekp(4000)
                 .write(std::string(90, '\x5a').data(), 90);
             game.game.prefs.Save();  // As the window does when it is hidden.
             return true;
         },
         Msg::SaveRewritten, 4321},
    };
    for (const auto& kill : kKills) {
        SCOPED_TRACE(kill.name);
        TempFolder home;
        const fs::path save = home.path() / "save";
        kill.prepare(save);
        ASSERT_TRUE(KilledAfter(save, kill.play));
        // Told at the next start, which is killed in turn once it has shown the news.
        const std::string told = Said("de", kill.told) + "\n" + (save / "prefs.db.damaged").string();
        const bool shown = KilledAfter(save, [&](Driver& game) {
            game.Load("Logo");
            const bool right = game.Text("message-text") == told && game.GetInt("Coin") == kill.coin;
            game.Step();
            return right;
        });
        Driver again({.save = save, .language = "de"});
        again.Load("Logo");
        if (!shown) {
            ADD_FAILURE() << "not told, or not so; the start after says: "
                          << (again.Shows("message-text") ? again.Text("message-text") : "nothing");
            continue;
        }
        EXPECT_FALSE(again.Shows("message-text")) << "told once";
        EXPECT_EQ(again.GetInt("Coin"), kill.coin);
    }
}

/// A player with coins for a hero, in the lobby of a game whose disk is about to fill.
class FullDiskJourney : public TestWithParam<FullDisk::Kind> {
protected:
    void SetUp() override {
        if (!disk.Usable()) GTEST_SKIP() << "this process may not mount a file system";
        Driver setter({.save = disk.Folder()});
        setter.Set("ID", "Tester");
        for (const auto& [key, value] : {std::pair<const char*, long long>{"TutoFir", 1010},
                                         {"Stf", 21},
                                         {"TrophyData", (1ll << 34) - 1},
                                         {"Coin", 5000}}) {
            setter.Set(key, value);
        }
    }

    /// How many entries on the disk differ from those that the game holds.
    int Behind() {
        const platform::Preferences& held = platform::Get().prefs;
        platform::Handle<sqlite3, sqlite3_close> file;
        sqlite3* opened = nullptr;
        sqlite3_open_v2((disk.Folder() / "prefs.db").c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        file.reset(opened);
        std::pair<const platform::Preferences*, int> count{&held, 0};
        const auto compare = [](void* into, int, char** columns, char**) {
            auto& [prefs, differing] = *static_cast<std::pair<const platform::Preferences*, int>*>(into);
            const bool number = std::string_view(columns[2]) == "integer";
            differing += number ? prefs->GetInt(columns[0], -1) != std::atoi(columns[1])
                                : prefs->GetString(columns[0]) != columns[1];
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(file.get(), "SELECT name, value, typeof(value) FROM prefs", compare, &count, nullptr),
                  SQLITE_OK);
        return count.second;
    }

    FullDisk disk{GetParam()};
};

TEST_P(FullDiskJourney, AHeroBoughtOnAFullDiskIsToldOnceKeptAndSavedAsSoonAsThereIsRoom) {
    std::vector<long long> held;
    {
        Driver game({.save = disk.Folder()});
        game.Load("Lobby");
        game.Wait(1);
        disk.Fill();
        game.Tap("heroes");
        game.Tap("hero-2");
        // A save that keeps its size is written in place even on a full disk; this one grows past the room it has, in
        // the frame of the purchase.
        game.Press("hero-buy-coins");
        game.Set("Letter", std::string(64 * 1024, 'x'));
        game.Release("hero-buy-coins");
        game.Wait(1);
        EXPECT_EQ(game.Text("message-text"), Said("en", Msg::SaveFailing));
        EXPECT_EQ(game.GetInt("Coin"), 4000);
        game.Tap("message-close");
        game.Wait(2);
        EXPECT_FALSE(game.Shows("message-text")) << "told once";
        EXPECT_GT(Behind(), 0);

        disk.Free();
        game.Wait(0.1f);
        EXPECT_EQ(Behind(), 0);

        // What is left unsaved at the end lands as the game closes.
        disk.Fill();
        game.Tap("hero-1");
        game.Tap("hero-buy-coins");
        game.Wait(1);
        held = {game.GetInt("Coin"), game.GetInt("SkinData")};
        EXPECT_NE(held[0], 4000);
        disk.Free();
    }
    Driver reopened({.save = disk.Folder()});
    EXPECT_THAT((std::vector{reopened.GetInt("Coin"), reopened.GetInt("SkinData")}), ElementsAreArray(held));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskJourney, Values(FullDisk::Kind::Small, FullDisk::Kind::Layer),
                         [](const auto& disk) { return disk.param == FullDisk::Kind::Small ? "Small" : "Layer"; });

/// Runs statements on the file with a connection of its own, which leaves its log as it is when `keep_log`.
void OnTheFile(const fs::path& file, const char* sql, bool keep_log = false) {
    sqlite3* opened = nullptr;
    sqlite3_open(file.c_str(), &opened);
    const platform::Handle<sqlite3, sqlite3_close> connection(opened);
    if (keep_log) sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_EQ(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

class FullDiskStart : public TestWithParam<FullDisk::Kind> {};

TEST_P(FullDiskStart, AGameStartedOnAFullDiskPlaysWithAllItsSaveAndSavesOnceThereIsRoom) {
    const struct {
        const char* name;
        bool earlier;   ///< Kept by an earlier game, with a log beside the file.
        bool in_log;    ///< And that game was killed with its last change still in the log.
        bool no_index;  ///< And the index to the log, which any game can build anew, is gone.
    } kSaves[] = {
        {"as this game writes it", false, false, false},
        {"as an earlier game left it on closing", true, false, false},
        {"as an earlier game left it when it was killed", true, true, false},
        {"as an earlier game left it when it was killed, without the log's index", true, true, true},
    };
    for (const auto& kept : kSaves) {
        SCOPED_TRACE(kept.name);
        FullDisk disk(GetParam());
        if (!disk.Usable()) GTEST_SKIP() << "this process may not mount a file system";
        {
            Driver setter({.save = disk.Folder()});
            setter.Set("ID", "Tester");
            setter.Set("Coin", 5000);
            setter.Set("SoundOnOff", 1);
        }
        const fs::path file = disk.Folder() / "prefs.db";
        if (kept.earlier) {
            OnTheFile(file, "PRAGMA journal_mode = WAL");
            fs::remove(file.string() + ".spare");  // Which an earlier game never made.
        }
        if (kept.in_log) {
            OnTheFile(file, "PRAGMA wal_autocheckpoint = 0; UPDATE prefs SET value = 0 WHERE name = 'SoundOnOff'",
                      true);
            ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
            if (kept.no_index) fs::remove(file.string() + "-shm");
        }
        const std::string sound = kept.in_log ? "0" : "1";
        disk.Fill();
        {
            Driver game({.save = disk.Folder(), .language = "es"});
            game.Load("Logo");
            // A file of the earlier form is written in this one at once, which needs room.
            if (kept.earlier) {
                EXPECT_EQ(game.Text("message-text"), Said("es", Msg::SaveFailing));
            }
            EXPECT_EQ(game.Get("ID"), "Tester");
            EXPECT_EQ(game.GetInt("Coin"), 5000);
            EXPECT_EQ(game.Get("SoundOnOff"), sound);
            game.Set("Coin", 4321);
            game.Wait(1);
            disk.Free();
            game.Wait(4);
        }
        Driver reopened({.save = disk.Folder()});
        EXPECT_EQ(reopened.GetInt("Coin"), 4321);
        EXPECT_EQ(reopened.Get("ID"), "Tester");
        EXPECT_EQ(reopened.Get("SoundOnOff"), sound);
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskStart, Values(FullDisk::Kind::Small, FullDisk::Kind::Layer),
                         [](const auto& disk) { return disk.param == FullDisk::Kind::Small ? "Small" : "Layer"; });

}  // namespace
