// Random input over every scene and every kind of save, from a new player's to a damaged one.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "platform/sqlite.h"
#include "support/temp_folder.h"

namespace {

// Spent anew on each pairing of save and scene: five saves times four scenes make 20 runs, so
// 50,000 steps in all.
constexpr int kSteps = 2500;
// Places are numbered 0 to 255. OutOfRange() writes the last one by hand as LBEQITEM255, so a
// change here has to be carried over there.
constexpr int kRelicPlaces = 256;

using Entries = std::vector<std::pair<std::string, long long>>;

Entries Rich() {
    Entries entries = {{"ID", 0},
                       {"TutoFir", 1010},
                       {"Stf", 21},
                       {"Coin", 9'000'000},
                       {"Gem", 900'000},
                       {"Star", 9000},
                       {"Energy", 300},
                       {"SkinData", 511},
                       {"PlayerLevel", 40},
                       {"StageClearLevel0", 15},
                       {"StageClearLevel1", 15},
                       {"SNLEVEL0", 15},
                       {"SNLEVEL1", 15},
                       {"BoxKey0", 40},
                       {"BoxKey1", 40}};
    for (int kind = 0; kind < 6; ++kind) entries.emplace_back("Scrollcount" + std::to_string(kind), 999);
    for (int hero = 0; hero < 9; ++hero) entries.emplace_back("SkinLevel" + std::to_string(hero), 10);
    return entries;
}

// Adds 520 entries to Rich()'s 30, none under a name already used, so Damage() has plenty of rows
// for each of its remainders.
Entries Full() {
    Entries entries = Rich();
    for (int place = 0; place < kRelicPlaces; ++place) {
        // Items run from 0 to 119 and levels from 0 to 30. The two cycles differ in length, so a
        // repeated item comes with another level: item 0 lies in places 0, 120 and 240 at levels
        // 0, 27 and 23.
        entries.emplace_back("LBEQITEM" + std::to_string(place), place % 120);
        entries.emplace_back("LBEQITEMLEVEL" + std::to_string(place), place % 31);
    }
    for (int slot = 0; slot < 8; ++slot) entries.emplace_back("LoobyEquipIT" + std::to_string(slot), slot);
    return entries;
}

/// Values that play never leaves behind.
Entries OutOfRange() {
    return {{"TutoFir", 3},
            {"Stf", 999},
            {"SkinNum", 40},
            {"SNNUM", -7},
            {"STAGEMODE", 7},
            {"SNLEVEL0", -7},
            {"SNLEVEL7", 99},
            {"StageClearLevel0", -7},
            {"Energy", -50},
            {"EnergySeond", -99'999},
            {"Coin", -1000},
            {"Gem", 2'147'483'647},
            {"Star", -3},
            {"PlayerLevel", 0},
            {"PlayerExp", -5},
            {"FirstStart", 0},
            {"FirstRe", 5},
            {"PlaItemInfo0", 999},
            {"PlaItemInfo1", -50},
            {"Upfood0", 99},
            {"pHp", -5},
            {"StageReward", 99},
            {"SkinLevel0", 9999},
            {"SkinData", -1},
            {"TrophyData", -1},
            {"ShopPackData", -9},
            {"LBEQITEM0", -50},
            {"LBEQITEM1", 5000},
            {"LBEQITEM255", 119},
            {"LBEQITEMLEVEL1", -4},
            {"LoobyEquipIT0", 9999},
            {"LoobyEquipIT1", -3},
            {"LoobyEquipIT2", 1},
            {"ITLvl0", -3},
            {"ToDayVal", -1},
            {"RewardSeond", 999'999'999},
            {"Killcn", -1},
            {"BoxKey0", -2},
            {"Scrollcount0", -9},
            {"STryCount0", -1},
            {"AdsItem", 77}};
}

/// A full save whose file was then written over outside the game: cut, foreign, wrongly typed, empty and missing
/// entries, and rows that the game never wrote.
void Damage(const std::filesystem::path& folder) {
    // The table must exist by now, so a Driver has to have written this folder first.
    platform::SqlDatabase file(folder / "prefs.db");
    // The five updates take separate remainders of 7, so no row is changed twice, and remainders 5
    // and 6 keep their values. The delete goes by 11 and cuts across them all: row 9 becomes 333 -
    // 500 = -167 and stays, while row 16 becomes 92 and is then deleted. Halving rounds down, so a
    // value of one character ends up empty.
    file.Execute(
        "UPDATE prefs SET value = substr(value, 1, length(value) / 2) WHERE rowid % 7 = 0;"
        "UPDATE prefs SET value = 'AAAA' || value WHERE rowid % 7 = 1;"
        "UPDATE prefs SET value = rowid * 37 % 1000 - 500 WHERE rowid % 7 = 2;"
        "UPDATE prefs SET value = NULL WHERE rowid % 7 = 3;"
        "UPDATE prefs SET value = zeroblob(rowid % 40) WHERE rowid % 7 = 4;"
        "DELETE FROM prefs WHERE rowid % 11 = 5;"
        "INSERT OR REPLACE INTO prefs VALUES (hex(zeroblob(16)), x'00ff10'), ('', ''), ('x', 12);");
}

struct Save {
    const char* name;
    Entries entries;
    bool damaged = false;
};

TEST(Shake, RandomInputOverEverySceneAndSaveBreaksNothingAndLeavesNoScreenStuck) {
    const Save saves[] = {
        {"new", {}}, {"rich", Rich()}, {"full", Full()}, {"out of range", OutOfRange()}, {"damaged", Full(), true}};
    // Raised before each run, so seeds go from 1 to 20 in loop order: the rich save in the Lobby
    // gets 7. A save or scene put in earlier shifts the seeds of all runs after it.
    std::uint64_t seed = 0;
    for (const Save& save : saves) {
        for (const char* scene : {"Logo", "Story1", "Lobby", "main"}) {
            SCOPED_TRACE(std::string(save.name) + " save in " + scene);
            // A new folder for each run, so nothing played in one scene reaches the next.
            TempFolder folder;
            {
                // Closed by its own block before Damage() rewrites the file and the game under
                // test opens it.
                Driver setter({.save = folder.path()});
                for (const auto& [key, value] : save.entries) setter.Set(key, value);
            }
            if (save.damaged) Damage(folder.path());
            Driver game({.save = folder.path(), .seed = ++seed});
            game.Load(scene);
            // A throw here fails this run alone and the loops go on; one from the setup or from
            // Load ends the whole test.
            EXPECT_NO_THROW(game.Monkey(kSteps));
        }
    }
}

}  // namespace
