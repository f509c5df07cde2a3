// A save that the game cannot read, or cannot write for now, is told to the player on the screen where it happens, in
// the player's language, and what was bought meanwhile is kept.

#include <gmock/gmock.h>

#include <sqlite3.h>
#include <sys/mount.h>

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
};

TEST(TroubledSave, WhatIsNoFileInTheSavesPlaceIsSetAsideAndTheGameStarts) {
    for (const NoFile& kind : kNoFiles) {
        SCOPED_TRACE(kind.name);
        TempFolder save;
        const bool the_save = std::string_view(kind.under) == "prefs.db";
        if (!the_save) Driver({.save = save.path()}).Set("Coin", 123);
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

}  // namespace
