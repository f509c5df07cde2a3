// A save that the game cannot read, or cannot write for now, is told to the player on the screen where it happens, in
// the player's language, and what was bought meanwhile is kept.

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <fstream>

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
