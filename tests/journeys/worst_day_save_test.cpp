// A veteran's save on a player's worst day, through the real scenes: a nearly full disk, damaged header bytes, damage
// made to the file while the game runs, the file or its folder deleted between purchases, and one damaged page.

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <random>

#include "drive/driver.h"
#include "platform/handle.h"
#include "support/full_disk.h"
#include "text/catalogue.h"
#include "text/msg.h"

namespace {

using namespace testing;
namespace fs = std::filesystem;
using Progress = std::map<std::string, std::string>;

/// The story told, a name, coins and gems.
const Progress kVeteran = {{"TutoFir", "1010"}, {"Stf", "21"}, {"ID", "Tester"}, {"Coin", "123456"}, {"Gem", "7890"}};

// The expected text is the English one, so a comparison with it holds only while the driven game
// speaks English too.
std::string Said(Msg message) { return std::string(::Message(LanguageOf("en"), static_cast<int>(message))); }

// The Driver lives only in this function, so its session has ended before the caller harms, copies
// or reopens the file. A second call on the same folder adds its keys to those already saved.
void Prepare(const fs::path& save, const Progress& progress = kVeteran) {
    Driver setter({.save = save});
    for (const auto& [key, value] : progress) setter.Set(key, value);
}

// Reads back only the keys of the given map, so entries beyond them go unnoticed; the map's values
// play no part in the result.
Progress Held(Driver& game, const Progress& progress = kVeteran) {
    Progress held;
    for (const auto& [key, value] : progress) held[key] = game.Get(key);
    return held;
}

// The file must exist already: opening for reading and writing together creates none, but it also
// keeps the other bytes, which writing alone would truncate.
void Scribble(const fs::path& file, std::size_t at, const std::string& bytes) {
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
        .seekp(static_cast<std::streamoff>(at))
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The size is also the seed, so each length has its own fixed bytes and a failing run can be
// repeated exactly.
std::string Random(std::size_t size) {
    std::mt19937 dice(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(dice());
    return bytes;
}

// The parameter picks the kind of disk, so the journey below runs once on each.
class NearlyFullDiskJourney : public TestWithParam<FullDisk::Kind> {};

TEST_P(NearlyFullDiskJourney, ThreeHundredCommitsInOneStartAreAllKeptAndTheRoomStays) {
    FullDisk disk(GetParam());
    if (!disk.Usable()) GTEST_SKIP() << "this process may not mount a file system";
    Prepare(disk.Folder());
    long long room = 0;
    {
        Driver game({.save = disk.Folder()});
        game.Load("Lobby");
        game.Wait(1);
        // Filled only after the lobby has run for a second, so that what the start wrote by then
        // is not counted against the room measured next.
        disk.Fill(64 * 1024);
        room = disk.Room();
        // Each value differs from the last and gets a frame of its own, which spreads the 300
        // changes over 300 / 60 = 5 game seconds instead of one burst.
        for (int coin = 1; coin <= 300; ++coin) {
            game.Set("Coin", coin);
            game.Wait(1.0f / 60);
        }
        EXPECT_FALSE(game.Shows("message-text")) << "no word of a full disk";
    }
    // Measured after the game's scope has ended, so that what closing writes or frees counts too.
    EXPECT_GE(disk.Room(), room) << "the save took none of the room that was left";
    Driver reopened({.save = disk.Folder()});
    EXPECT_EQ(reopened.GetInt("Coin"), 300);
    // The name was saved before the disk filled, so it shows that the later writes did not cost an
    // older entry.
    EXPECT_EQ(Held(reopened, {{"ID", "Tester"}}), (Progress{{"ID", "Tester"}}));
}

INSTANTIATE_TEST_SUITE_P(Disks, NearlyFullDiskJourney, Values(FullDisk::Kind::Small, FullDisk::Kind::Layer),
                         [](const auto& disk) { return disk.param == FullDisk::Kind::Small ? "Small" : "Layer"; });

/// A header byte set to a value that the store never writes, and what the title then tells.
struct HeaderHarm {
    std::size_t offset;
    char value;
    Msg told;
    bool kept;  ///< The progress comes back.
};

TEST(WorstDaySave, AHeaderThatMakesTheFileReadOnlyOrUnreadableIsHealedOrSetAsideAndTheGameSavesOn) {
    // SQLite stores its header numbers with the highest byte first, so 56 + 3 is the low byte of a
    // four-byte field: it turns 1, UTF-8, into 2, UTF-16. Likewise 47 is the low byte of the field
    // at 44, whose highest known schema format is 4.
    const HeaderHarm harms[] = {
        {18, '\x03', Msg::SaveRewritten, true},      // Read only.
        {19, '\x03', Msg::SaveSetAside, false},      // Unreadable.
        {47, '\x05', Msg::SaveSetAside, false},      // A schema of a later form.
        {56 + 3, '\x02', Msg::SaveSetAside, false},  // Another text encoding.
    };
    for (const HeaderHarm& harm : harms) {
        SCOPED_TRACE("byte " + std::to_string(harm.offset));
        TempFolder save;
        Prepare(save.path());
        // No game is open here, so the harm is met at the next start, unlike the harms done during
        // play further down.
        Scribble(save.path() / "prefs.db", harm.offset, std::string(1, harm.value));
        {
            Driver game({.save = save.path()});
            game.Load("Logo");
            EXPECT_EQ(game.Text("message-text"), Said(harm.told) + "\n" + (save.path() / "prefs.db.damaged").string());
            // Closed here so that the check after the purchase can only see a new message.
            game.Tap("message-close");
            if (harm.kept) {
                EXPECT_EQ(Held(game), kVeteran);
            }
            // Reading the progress back would not show that the file takes writes again; a new
            // value that survives the next start does.
            game.Set("Coin", 5);
            game.Wait(0.1f);
            EXPECT_FALSE(game.Shows("message-text")) << "it saves";
        }
        Driver reopened({.save = save.path()});
        reopened.Load("Logo");
        // The harm is told once: a second start on the mended file has to be quiet.
        EXPECT_FALSE(reopened.Shows("message-text"));
        EXPECT_EQ(reopened.GetInt("Coin"), 5);
        if (harm.kept) {
            EXPECT_EQ(reopened.Get("ID"), "Tester");
        }
    }
}

/// Harm done to the save folder while the game runs.
struct Harm {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the folder of the
    // current case comes in as the argument.
    void (*harm)(const fs::path& save);
    bool damages;  ///< The file is there, and not what was written: it is set aside, and the player told.
};

// With pages of 4096 bytes, 90 bytes at 4000 end at 4089, inside the first page, while a scribble
// at 4096 hits the start of the second.
const Harm kRunningHarms[] = {
    {"90 random bytes at 4000", [](const fs::path& save) { Scribble(save / "prefs.db", 4000, Random(90)); }, true},
    {"a scribble on the table", [](const fs::path& save) { Scribble(save / "prefs.db", 4096, Random(64)); }, true},
    {"a read-only header", [](const fs::path& save) { Scribble(save / "prefs.db", 18, "\x03"); }, true},
    {"the file deleted", [](const fs::path& save) { fs::remove(save / "prefs.db"); }, false},
    {"the folder deleted", [](const fs::path& save) { fs::remove_all(save); }, false},
};

TEST(WorstDaySave, HarmToTheFileDuringPlayIsMendedFromWhatTheGameHolds) {
    // Both orders of purchase and harm must end in this same progress, so one expectation serves
    // all the cases.
    Progress bought = kVeteran;
    bought["Coin"] = "1000";
    bought["Gem"] = "5";
    for (const Harm& harm : kRunningHarms) {
        // Between two purchases, and after the last one before quitting.
        for (const bool between : {true, false}) {
            SCOPED_TRACE(std::string(harm.name) + (between ? ", between two purchases" : ", before quitting"));
            TempFolder home;
            // The save sits one level down, so deleting its folder leaves the parent in place.
            const fs::path save = home.path() / "save";
            Prepare(save);
            {
                Driver game({.save = save});
                game.Load("Lobby");
                game.Set("Coin", 1000);
                // In this order the test changes nothing after the harm, so no later purchase can
                // bring the lost values back to the file.
                if (!between) game.Set("Gem", 5);
                game.Wait(0.1f);
                harm.harm(save);
                if (between) game.Set("Gem", 5);
                game.Wait(0.1f);
            }
            Driver reopened({.save = save});
            reopened.Load("Logo");
            // Damage found as the game closes is told at the next start, since no scene was left to tell it in.
            if (harm.damages && !between) {
                EXPECT_EQ(reopened.Text("message-text"),
                          Said(Msg::SaveRewritten) + "\n" + (save / "prefs.db.damaged").string());
            } else {
                // A deleted file is replaced without a word, and damage between purchases belongs
                // to the run that met it, so neither is told at this start.
                EXPECT_FALSE(reopened.Shows("message-text")) << "a start like any other";
            }
            EXPECT_EQ(Held(reopened), bought);
        }
    }
}

TEST(WorstDaySave, DamageDuringPlayIsFoundWithinMinutesAndToldAndTheFileWrittenAnew) {
    TempFolder save;
    Prepare(save.path());
    {
        Driver game({.save = save.path()});
        game.Load("Lobby");
        game.Wait(1);
        Scribble(save.path() / "prefs.db", 4000, Random(90));
        // The test sets nothing after the harm, so the game has to find it by itself within these
        // 150 game seconds.
        game.Wait(150);
        EXPECT_EQ(game.Text("message-text"),
                  Said(Msg::SaveRewritten) + "\n" + (save.path() / "prefs.db.damaged").string());
    }
    Driver reopened({.save = save.path()});
    EXPECT_EQ(Held(reopened), kVeteran);
}

/// The leaves of the prefs table, in the order of their rowids.
std::vector<int> Leaves(const fs::path& file) {
    platform::Handle<sqlite3, sqlite3_close> connection;
    sqlite3* opened = nullptr;
    sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // A failed open usually still leaves a handle to close, so it is taken over unchecked; the
    // expectation on the query reports the failure.
    connection.reset(opened);
    std::vector<int> leaves;
    // sqlite3_exec takes a C function, so the lambda captures nothing and gets the vector through
    // the void pointer. Returning anything but 0 would stop the query.
    const auto collect = [](void* into, int, char** columns, char**) {
        static_cast<std::vector<int>*>(into)->push_back(std::atoi(columns[0]));
        return 0;
    };
    // Needs a SQLite built with the dbstat table. A path spells the way from the root to a page,
    // so sorting by it gives the leaves from left to right.
    EXPECT_EQ(sqlite3_exec(connection.get(),
                           "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path",
                           collect, &leaves, nullptr),
              SQLITE_OK);
    return leaves;
}

TEST(WorstDaySave, OneDamagedPageCostsOnlyItsOwnEntries) {
    TempFolder whole;
    Prepare(whole.path());
    Progress letters;
    // Four values of 900 bytes fit a page of 4096 and a fifth does not, which gives the limit
    // checked at the end. Neighbours differ in their letter, so a mix-up between them shows.
    for (int n = 0; n < 200; ++n) letters["Letter" + std::to_string(n)] = std::string(900, 'a' + n % 26);
    Prepare(whole.path(), letters);  // Later than the veteran's keys, so on pages of their own.
    const fs::path file = whole.path() / "prefs.db";
    const std::vector<int> leaves = Leaves(file);
    ASSERT_GT(fs::file_size(file) / 4096, 70u);
    // More than three leaves keep the picks below distinct: four give the indexes 1, 2 and 3,
    // while three would give 1 twice. Leaf 0 is left out because the veteran's older keys come
    // first.
    ASSERT_GT(leaves.size(), 3u);
    for (const int page : {leaves[1], leaves[leaves.size() / 2], leaves.back()}) {
        SCOPED_TRACE("page " + std::to_string(page));
        TempFolder save;
        fs::copy_file(file, save.path() / "prefs.db");
        // SQLite counts pages from 1, so page 5 starts at 4 * 4096 = 16384. The bytes land on the
        // start of the page, where its header is, and so harm more than a single entry.
        Scribble(save.path() / "prefs.db", static_cast<std::size_t>(page - 1) * 4096, Random(64));
        Driver game({.save = save.path()});
        game.Load("Logo");
        EXPECT_EQ(game.Text("message-text"),
                  Said(Msg::SaveSetAside) + "\n" + (save.path() / "prefs.db.damaged").string());
        EXPECT_EQ(Held(game), kVeteran);
        int lost = 0;
        for (const auto& [key, value] : letters) lost += game.Get(key) != value;
        // The lower bound proves that the scribble did reach letters; without it a harmless hit
        // would pass.
        EXPECT_THAT(lost, AllOf(Gt(0), Le(4))) << "a page holds four letters";
    }
}

}  // namespace
