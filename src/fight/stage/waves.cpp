/*
 * Holds the fight's balance tables and turns one stage of a chapter or event into a wave: a kill
 * target, a limit on how many monsters stand at once, and the list to send in. A row is found by
 * chapter and stage, and its groups are expanded in the order written. A group with a fixed
 * strength keeps its numbers, scaled for events; any other gets its strength from a base value for
 * its type, a level and a boss factor. No state is kept between calls, so the same arguments give
 * the same wave.
 */
#include "fight/stage/waves.h"

#include <algorithm>
#include <cmath>

#include "data/play_data_manager.h"

namespace waves {

// Rows are indexed with this namespace's sizes, while a second pair of constants describes the
// same thing. Should the two drift apart, a chapter or stage counted with one could point at the
// wrong row of the other, so the build stops instead.
static_assert(kChapters == kChapterCount && kStages == kStagesPerChapter);
namespace {

using enum EnemyType;

// The same pair serves as a base value, as a factor and as a fixed strength. In the last case an
// hp of 0 means that none is set.
struct Strength {
    int hp = 0, damage = 0;
};
/// At level 0, by `EnemyType`.
constexpr Strength kBase[] = {
    {50, 20},   // SLUG
    {60, 30},   // FROG
    {50, 35},   // PLANT
    {50, 35},   // BEE
    {40, 35},   // OPOSSUM
    {30, 40},   // SLIME
    {30, 40},   // BAT
    {0, 0},     // ALIEN
    {45, 15},   // EAGLE
    {30, 40},   // SKELETON
    {80, 30},   // DUCK
    {0, 0},     // PATROLGUY
    {90, 30},   // GHOST
    {70, 25},   // SNAIL
    {50, 30},   // BLUEFROG
    {70, 30},   // DRILLER
    {60, 20},   // BLUEHEAD
    {100, 30},  // BOOMMAN
    {50, 30},   // SQUIRREL
    {200, 30},  // RINO
    {200, 15},  // BIGSNAIL
    {300, 15},  // BIGSLIME
    {100, 30},  // BIGBAT
    {170, 50},  // BLUETURTLE
    {130, 15},  // OCTOPUS
    {90, 30},   // JUMPER
    {120, 20},  // CRAB
    {90, 20},   // FROGGY
    {90, 20},   // ALIENFLY
    {65, 20},   // HIDESKEL
    {80, 15},   // SKELGHOST
    {160, 20},  // HELLBEAST
    {60, 20},   // TELEGHOST
    {80, 25},   // SORCERER
    {90, 25},   // HELLGATO
    {70, 35},   // BATFAST
    {130, 20},  // GHOSTDIR
    {100, 25},  // GHOULBURN
};
// Growth is linear, not compound: level 1 gives 2.4 times the base, level 2 gives 3.8 and level 10
// gives 15.
constexpr float kGrowthPerLevel = 1.4f;
// A boss has 16 times the hp and twice the damage of its type at the same level. BIGBAT at level 1
// goes from 240 and 72 to 3840 and 144.
constexpr Strength kBossFactor{16, 2};

/// Monsters of one type that come one after another.
struct Group {
    EnemyType type;
    // The mode decides which of the two is read; an event reads neither and supplies a level of
    // its own.
    int level = 0, hard_level = 0;
    bool boss = false;
    Strength fixed{};  ///< In place of a level.
    // How many equal entries the group adds to the wave's list.
    int times = 1;

    // Sets the count and does not multiply the old one, so a group times 2 times 3 stands for
    // three monsters. The result is a copy, which lets a table entry carry its count behind it.
    constexpr Group operator*(int count) const { return {type, level, hard_level, boss, fixed, count}; }
};
constexpr Group Mob(EnemyType type, int level, int hard_level) { return {type, level, hard_level}; }
// Suits lists that serve a single mode, and events, where the group's level goes unread.
constexpr Group Mob(EnemyType type, int level = 0) { return Mob(type, level, level); }
constexpr Group Boss(EnemyType type, int level, int hard_level) { return {type, level, hard_level, true}; }
constexpr Group Boss(EnemyType type, int level) { return Boss(type, level, level); }
// The levels stay 0 because they are not read for such a group, and it enters as a boss. The hp
// has to be above 0, or Append would take it for a group with a level.
constexpr Group Fixed(EnemyType type, int hp, int damage) { return {type, 0, 0, true, {hp, damage}}; }

struct Row {
    // The kills that clear the stage, then the limit on living monsters in normal and in hard
    // mode. The first number may exceed the length of the list, since the spawner goes round it
    // again.
    int clear_count, alive, hard_alive;
    // Order matters, as monsters enter in the order written. The last stage of chapter 1 has
    // BIGSLIME third in a list of seven, so a target of 20 brings it in as the 3rd, 10th and 17th
    // monster.
    std::vector<Group> groups;
    std::vector<Group> hard_groups{};  ///< Only where the hard mode has a list of its own.
};
// A row is found by its position alone, chapter times ten plus stage: chapter 2, stage 5 is row
// 25. Leaving one out or adding one in the middle shifts all that follow, and the compiler accepts
// too few, filling the end with empty rows that send nothing in. When changing a boss stage, check
// the list against the kill target: in chapter 4 one boss and 13 others make up exactly 14, so the
// boss comes once.
const Row kRows[kChapters * kStages] = {
    // Chapter 0
    {4, 2, 2, {Mob(SLUG, 0, 2)}},
    {15, 4, 4, {Mob(SLUG, 0, 2)}},
    {7, 2, 2, {Mob(BLUEHEAD, 0, 2)}},
    {15, 3, 3, {Mob(BLUEHEAD, 0, 2)}},
    {15, 3, 3, {Mob(SLUG, 0, 2), Mob(BLUEHEAD, 0, 2)}},
    {15, 4, 4, {Mob(SLUG, 0, 2) * 3, Mob(BIGSNAIL, 0, 2)}},
    {15, 4, 4, {Mob(BLUEHEAD, 0, 2) * 3, Mob(BIGSNAIL, 0, 2)}},
    {15, 4, 4, {Mob(SLUG, 0, 2), Mob(BLUEHEAD, 0, 2), Mob(SLUG, 0, 2), Mob(BLUEHEAD, 0, 2), Mob(BIGSNAIL, 0, 2)}},
    {20, 6, 6, {Mob(SLUG, 1, 3)}},
    {1, 1, 1, {Fixed(RINO, 2500, 40)}, {Fixed(RINO, 5000, 40)}},
    // Chapter 1
    {4, 2, 2, {Mob(FROG, 0, 2)}},
    {10, 3, 3, {Mob(FROG, 0, 2), Mob(SLUG, 0, 2)}},
    {15, 3, 3, {Mob(FROG, 0, 2)}},
    {10, 2, 2, {Mob(SLIME, 0, 2)}},
    {15, 3, 3, {Mob(FROG, 0, 2), Mob(SLUG, 0, 2), Mob(SLIME, 0, 2)}},
    {15, 3, 3, {Mob(FROG, 0, 2) * 2, Mob(BIGSNAIL, 0, 2)}},
    {15, 4, 4, {Mob(SLIME, 0, 2)}},
    {15, 4, 4, {Mob(FROG, 0, 2), Mob(SLIME, 0, 2)}},
    {15, 6, 6, {Mob(SLIME, 0, 2)}},
    {20,
     7,
     7,
     {Mob(SLIME, 0) * 2, Fixed(BIGSLIME, 1000, 50), Mob(SLIME, 0) * 4},
     {Mob(SLIME, 2) * 2, Fixed(BIGSLIME, 2000, 50), Mob(SLIME, 2) * 4}},
    // Chapter 2
    {3, 2, 2, {Mob(SLUG, 0, 1), Mob(BIGSNAIL, 1, 2)}},
    {10, 2, 2, {Mob(SNAIL, 0, 3)}},
    {15, 3, 3, {Mob(SNAIL, 0, 3), Mob(SLUG, 1, 3)}},
    {15, 3, 3, {Mob(SNAIL, 0, 3), Mob(SLUG, 1, 3), Mob(BIGSNAIL, 1, 3)}},
    {20, 5, 5, {Mob(SNAIL, 0, 3), Mob(SNAIL, 1, 3), Mob(SLUG, 1, 3), Mob(BIGSNAIL, 1, 3)}},
    {15, 5, 5, {Mob(PLANT, 0, 3), Mob(SLUG, 2, 3) * 3}},
    {13, 4, 4, {Mob(PLANT, 0, 3), Mob(SNAIL, 1, 3), Mob(BIGSNAIL, 2, 3)}},
    {10, 3, 3, {Mob(FROG, 1, 3), Mob(SNAIL, 1, 3)}},
    {15, 4, 4, {Mob(FROG, 2, 3)}},
    {6, 4, 4, {Fixed(FROGGY, 3000, 60), Mob(FROG, 1) * 6}, {Fixed(FROGGY, 3000, 80), Mob(FROG, 3) * 6}},
    // Chapter 3
    {3, 1, 1, {Mob(BAT, 1, 4)}},
    {4, 1, 2, {Mob(OPOSSUM, 1, 4)}},
    {10, 2, 3, {Mob(BAT, 2, 4)}},
    {10, 2, 3, {Mob(OPOSSUM, 2, 4)}},
    {10, 2, 3, {Mob(BAT, 2, 4), Mob(OPOSSUM, 2, 4)}},
    {15, 3, 4, {Mob(BAT, 3, 4), Mob(OPOSSUM, 3, 4)}},
    {15, 3, 4, {Mob(PLANT, 3, 4), Mob(BAT, 3, 4) * 2}},
    {15, 4, 5, {Mob(BAT, 3, 4)}},
    {15, 4, 5, {Mob(OPOSSUM, 2, 4)}},
    {2, 2, 2, {Boss(BIGBAT, 1) * 2}, {Fixed(BIGBAT, 3600, 150) * 2}},
    // Chapter 4
    {6, 1, 1, {Mob(BLUEFROG, 2, 5)}},
    {8, 2, 3, {Mob(BLUEFROG, 2, 5)}},
    {15, 2, 3, {Mob(FROG, 3, 5), Mob(BLUEFROG, 3, 5)}},
    {6, 1, 2, {Mob(EAGLE, 2, 5)}},
    {10, 2, 3, {Mob(SLUG, 3, 5), Mob(EAGLE, 2, 5)}},
    {25, 2, 3, {Mob(EAGLE, 2, 4)}},
    {25, 3, 4, {Mob(BLUEFROG, 3, 5) * 2, Mob(EAGLE, 2, 4)}},
    {25, 4, 5, {Mob(BLUEFROG, 4, 5)}},
    {25, 2, 3, {Mob(EAGLE, 3, 5)}},
    {14, 3, 3, {Boss(BLUETURTLE, 4), Mob(BLUEFROG, 3) * 13}, {Fixed(BLUETURTLE, 5000, 250), Mob(BLUEFROG, 4) * 13}},
    // Chapter 5
    {3, 1, 2, {Mob(OCTOPUS, 2, 7)}},
    {8, 2, 4, {Mob(JUMPER, 3, 8)}},
    {8, 2, 4, {Mob(CRAB, 4, 8)}},
    {15, 3, 4, {Mob(JUMPER, 3, 8), Mob(CRAB, 3, 8)}},
    {15, 3, 4, {Mob(OCTOPUS, 4, 8)}},
    {25, 3, 4, {Mob(JUMPER, 4, 8)}},
    {25, 3, 4, {Mob(CRAB, 4, 8)}},
    {25, 3, 4, {Mob(CRAB, 4, 8) * 2, Mob(JUMPER, 5, 8)}},
    {25, 4, 5, {Mob(CRAB, 5, 9), Mob(OCTOPUS, 5, 9), Mob(JUMPER, 5, 9)}},
    {8,
     3,
     3,
     {Boss(ALIENFLY, 5), Mob(OCTOPUS, 5), Mob(CRAB, 5), Mob(OCTOPUS, 5) * 2, Boss(ALIENFLY, 5), Mob(OCTOPUS, 5),
      Mob(CRAB, 5), Mob(OCTOPUS, 5)},
     {Fixed(ALIENFLY, 7000, 350), Mob(OCTOPUS, 9) * 4, Fixed(ALIENFLY, 7000, 350), Mob(OCTOPUS, 9) * 3}},
    // Chapter 6
    {4, 2, 2, {Mob(BAT, 5, 9)}},
    {10, 2, 3, {Mob(SKELETON, 6, 10)}},
    {10, 2, 3, {Mob(HIDESKEL, 6, 10), Mob(SKELETON, 6, 10)}},
    {15, 3, 4, {Mob(HIDESKEL, 6, 10), Mob(SKELETON, 6, 10), Mob(BAT, 6, 10)}},
    {15, 2, 3, {Mob(SKELGHOST, 6, 10)}},
    {25, 3, 4, {Mob(SKELGHOST, 6, 10), Mob(HIDESKEL, 6, 10)}},
    {25, 3, 4, {Mob(SKELETON, 6, 10), Mob(BAT, 6, 10)}},
    {25, 4, 5, {Mob(HIDESKEL, 6, 10)}},
    {25, 4, 5, {Mob(SKELGHOST, 6, 10)}},
    {10, 3, 3, {Boss(HELLBEAST, 7), Mob(SKELGHOST, 7) * 10}, {Fixed(HELLBEAST, 13000, 400), Mob(SKELGHOST, 10) * 10}},
    // Chapter 7
    {4, 2, 3, {Mob(FROG, 8, 11)}},
    {10, 2, 3, {Mob(JUMPER, 8, 11)}},
    {10, 2, 3, {Mob(CRAB, 8, 11)}},
    {15, 3, 4, {Mob(CRAB, 8, 12), Mob(FROGGY, 8, 12), Mob(FROG, 8, 12)}},
    {15, 3, 4, {Mob(FROGGY, 8, 12), Mob(OCTOPUS, 8, 12)}},
    {25, 3, 4, {Mob(FROG, 8, 12), Mob(JUMPER, 8, 12)}},
    {25, 3, 4, {Mob(FROG, 9, 12), Mob(CRAB, 9, 12)}},
    {25, 4, 5, {Mob(JUMPER, 9, 12), Mob(OCTOPUS, 9, 12), Mob(FROG, 9, 12)}},
    {25, 4, 5, {Mob(FROGGY, 9, 12), Mob(JUMPER, 9, 12), Mob(CRAB, 9, 12)}},
    {10,
     3,
     3,
     {Boss(TELEGHOST, 9) * 2, Mob(CRAB, 9) * 2, Mob(OCTOPUS, 9), Mob(CRAB, 9), Mob(OCTOPUS, 9), Mob(CRAB, 9),
      Mob(OCTOPUS, 9), Mob(CRAB, 9) * 2},
     {Boss(TELEGHOST, 12) * 2, Fixed(TELEGHOST, 10000, 450) * 2, Mob(CRAB, 11) * 2, Mob(OCTOPUS, 11), Mob(CRAB, 11),
      Mob(OCTOPUS, 11), Mob(CRAB, 11), Mob(OCTOPUS, 11), Mob(CRAB, 11) * 2}},
    // Chapter 8
    {4, 2, 2, {Mob(SORCERER, 9, 12)}},
    {10, 3, 4, {Mob(BAT, 9, 12), Mob(SKELETON, 9, 12), Mob(SORCERER, 9, 12)}},
    {10, 3, 4, {Mob(BIGBAT, 10, 12), Mob(BATFAST, 10, 12)}},
    {15, 2, 3, {Mob(TELEGHOST, 11, 13), Mob(HIDESKEL, 11, 13)}},
    {15, 3, 4, {Mob(SKELGHOST, 11, 13)}},
    {20, 2, 3, {Mob(HELLGATO, 11, 13), Mob(BAT, 11, 13), Mob(BATFAST, 11, 13)}},
    {15, 3, 4, {Mob(BIGBAT, 11, 13), Mob(SORCERER, 11, 13)}},
    {15, 3, 4, {Mob(HELLGATO, 11, 13)}},
    {20, 3, 4, {Mob(TELEGHOST, 11, 13)}},
    {10,
     4,
     4,
     {Fixed(HELLBEAST, 10000, 550), Fixed(HELLGATO, 10000, 550), Mob(HIDESKEL, 11) * 9},
     {Boss(HELLBEAST, 13), Boss(HELLGATO, 13), Mob(HIDESKEL, 12) * 9}},
    // Chapter 9
    {3, 2, 2, {Mob(BATFAST, 11, 13)}},
    {10, 3, 4, {Mob(BAT, 11, 13), Mob(BATFAST, 11, 13)}},
    {10, 3, 4, {Mob(BIGBAT, 12, 14), Mob(BATFAST, 12, 14)}},
    {15, 2, 3, {Mob(OPOSSUM, 12, 14), Mob(BATFAST, 12, 14)}},
    {15, 2, 3, {Mob(OPOSSUM, 12, 14), Mob(HELLGATO, 12, 14)}},
    {20, 2, 3, {Mob(HELLGATO, 12, 14), Mob(BATFAST, 12, 14)}},
    {15, 3, 4, {Mob(HELLBEAST, 12, 14), Mob(HELLGATO, 12, 14)}},
    {20, 4, 5, {Mob(BAT, 13, 15), Mob(BATFAST, 13, 15), Mob(OPOSSUM, 13, 15)}},
    {20, 3, 4, {Mob(HELLBEAST, 13, 15), Mob(BATFAST, 13, 15)}},
    {2, 2, 2, {Fixed(SQUIRREL, 12000, 600) * 2}, {Boss(SQUIRREL, 15) * 2}},
    // Chapter 10
    {3, 2, 2, {Mob(FROGGY, 14, 15)}},
    {10, 3, 4, {Mob(BIGSNAIL, 14, 16), Mob(FROGGY, 14, 16)}},
    {10, 3, 4, {Mob(FROG, 14, 16), Mob(SNAIL, 14, 16), Mob(BIGSNAIL, 14, 16)}},
    {15, 3, 4, {Mob(PLANT, 14, 16), Mob(FROGGY, 14, 16)}},
    {15, 2, 3, {Mob(RINO, 14, 16), Mob(SLUG, 14, 16)}},
    {20, 3, 4, {Mob(PLANT, 15, 16), Mob(SNAIL, 15, 16)}},
    {15, 4, 5, {Mob(FROG, 15, 16), Mob(FROGGY, 15, 16)}},
    {20, 4, 5, {Mob(JUMPER, 15, 16), Mob(OPOSSUM, 15, 16)}},
    {20, 4, 5, {Mob(ALIENFLY, 15, 16), Mob(JUMPER, 15, 16)}},
    {10, 3, 3, {Fixed(GHOSTDIR, 10000, 700) * 2, Mob(ALIENFLY, 14) * 10}, {Boss(GHOSTDIR, 16), Mob(ALIENFLY, 16) * 10}},
    // Chapter 11
    {3, 2, 2, {Mob(HIDESKEL, 15, 15)}},
    {15, 3, 3, {Mob(HIDESKEL, 15, 17), Mob(HELLGATO, 15, 17)}},
    {15, 4, 4, {Mob(BATFAST, 15, 17), Mob(BAT, 15, 17)}},
    {15, 3, 3, {Mob(SORCERER, 16, 17), Mob(BATFAST, 16, 17), Mob(BAT, 16, 17)}},
    {15, 3, 3, {Mob(GHOSTDIR, 16, 17)}},
    {20, 3, 3, {Mob(GHOSTDIR, 16, 17), Mob(BATFAST, 16, 17)}},
    {15, 4, 4, {Mob(TELEGHOST, 16, 18), Mob(GHOSTDIR, 16, 18)}},
    {20, 3, 3, {Mob(SKELGHOST, 16, 18), Mob(SORCERER, 16, 18)}},
    {20, 3, 3, {Mob(SKELGHOST, 16, 18), Mob(TELEGHOST, 16, 18)}},
    {10,
     3,
     3,
     {Fixed(GHOULBURN, 14000, 600), Mob(HELLGATO, 15) * 5, Fixed(GHOULBURN, 14000, 600), Mob(HELLGATO, 15) * 5},
     {Boss(GHOULBURN, 18), Mob(HELLGATO, 15) * 5, Boss(GHOULBURN, 18), Mob(HELLGATO, 15) * 5}},
    // Chapter 12
    {3, 2, 2, {Mob(BEE, 16, 18)}},
    {15, 3, 4, {Mob(BEE, 16, 18), Mob(FROG, 16, 18), Mob(BIGSNAIL, 16, 18)}},
    {15, 3, 4, {Mob(EAGLE, 16, 19)}},
    {15, 3, 4, {Mob(BEE, 16, 19)}},
    {15, 4, 5, {Mob(FROG, 17, 19), Mob(EAGLE, 17, 19)}},
    {20, 2, 3, {Mob(SQUIRREL, 17, 19)}},
    {15, 3, 4, {Mob(SQUIRREL, 17, 19), Mob(EAGLE, 17, 19)}},
    {20, 4, 5, {Mob(BEE, 17, 19), Mob(EAGLE, 17, 19)}},
    {20, 4, 5, {Mob(BEE, 17, 19), Mob(SQUIRREL, 17, 19)}},
    {8, 3, 3, {Fixed(DUCK, 15000, 800), Mob(SQUIRREL, 15) * 8}, {Boss(DUCK, 19), Mob(SQUIRREL, 19) * 8}},
    // Chapter 13
    {3, 2, 2, {Mob(GHOSTDIR, 18, 20)}},
    {15, 3, 4, {Mob(GHOULBURN, 18, 20)}},
    {15, 3, 43, {Mob(GHOULBURN, 18, 20), Mob(SKELGHOST, 18, 20)}},
    {15, 3, 4, {Mob(HIDESKEL, 18, 20), Mob(BATFAST, 18, 20)}},
    {15, 4, 5, {Mob(BIGBAT, 18, 20), Mob(SKELGHOST, 18, 20)}},
    {20, 3, 4, {Mob(TELEGHOST, 18, 20), Mob(GHOULBURN, 18, 20)}},
    {15, 3, 4, {Mob(SKELETON, 18, 20), Mob(SORCERER, 18, 20)}},
    {20, 4, 5, {Mob(HELLBEAST, 19, 21), Mob(TELEGHOST, 19, 21)}},
    {30, 4, 5, {Mob(HELLGATO, 19, 21), Mob(TELEGHOST, 19, 21), Mob(HELLBEAST, 19, 21), Mob(GHOULBURN, 19, 21)}},
    {5,
     4,
     4,
     {Fixed(SORCERER, 20000, 950), Fixed(HELLBEAST, 20000, 950), Fixed(GHOULBURN, 20000, 950),
      Fixed(TELEGHOST, 20000, 950), Fixed(HELLGATO, 20000, 950)},
     {Boss(SORCERER, 21), Boss(HELLBEAST, 21), Boss(GHOULBURN, 21), Boss(TELEGHOST, 21), Boss(HELLGATO, 21)}},
    // Chapter 14
    {3, 2, 2, {Mob(SLIME, 23, 26)}},
    {20, 5, 5, {Mob(SLIME, 23, 26) * 3, Mob(BIGSLIME, 24, 28)}},
    {20, 4, 4, {Mob(FROGGY, 23, 26) * 4, Mob(RINO, 25, 28)}},
    {20,
     4,
     4,
     {Mob(BIGSNAIL, 23, 26), Mob(BIGSLIME, 23, 26), Mob(BIGSNAIL, 23, 26), Mob(BIGSLIME, 23, 26), Mob(RINO, 23, 28)}},
    {20, 4, 4, {Mob(BIGSLIME, 23, 28), Mob(RINO, 23, 28), Mob(PLANT, 25, 29) * 2}},
    {25, 4, 4, {Mob(BEE, 25, 29)}},
    {25, 4, 4, {Mob(BEE, 25, 29), Mob(PLANT, 25, 29)}},
    {25, 4, 4, {Mob(HELLGATO, 25, 30), Mob(BEE, 25, 31) * 2}},
    {30, 5, 5, {Mob(HELLGATO, 25, 32)}},
    {5, 4, 4, {Boss(RINO, 25, 33), Boss(BEE, 25, 33) * 4}},
    // Chapter 15
    {3, 2, 2, {Mob(SNAIL, 27, 30)}},
    {20, 5, 6, {Mob(SNAIL, 27, 33) * 3, Mob(ALIENFLY, 28, 33)}},
    {20, 4, 5, {Mob(EAGLE, 28, 35) * 2, Mob(HELLBEAST, 28, 35), Mob(GHOST, 28, 35)}},
    {20, 4, 5, {Mob(GHOST, 30, 35), Mob(OPOSSUM, 30, 35) * 2}},
    {20, 4, 5, {Mob(BLUETURTLE, 31, 36), Mob(SNAIL, 31, 36) * 2, Mob(BLUETURTLE, 31, 36)}},
    {25, 4, 5, {Mob(EAGLE, 31, 36)}},
    {25, 4, 5, {Mob(EAGLE, 31, 37), Mob(DRILLER, 31, 37), Mob(TELEGHOST, 32, 37), Mob(GHOST, 31, 37)}},
    {25, 4, 5, {Mob(DRILLER, 32, 38), Mob(TELEGHOST, 32, 38)}},
    {30, 5, 6, {Mob(DRILLER, 32, 39)}},
    {5, 4, 4, {Boss(TELEGHOST, 32, 39), Boss(BLUETURTLE, 32, 39), Boss(DRILLER, 32, 39), Boss(EAGLE, 32, 39) * 2}},
};

/// Where an event departs from the chapter of its number. A fixed strength is per event level.
struct EventRow {
    // The search takes the first row that matches both numbers, so a second row for the same pair
    // would have no effect.
    int event, stage;
    // Only the groups are replaced; the kill target and the limit still come from the chapter's
    // row.
    std::vector<Group> groups;
};
// Fixed strengths are multiplied by the event's level, with 1 as the least. RINO with 200 hp and
// 30 damage therefore has 600 and 90 at level 3. The other groups name no level, since they take
// the event's.
const EventRow kEventRows[] = {
    {2, 2, {Mob(BEE), Mob(SLUG)}},
    {2, 4, {Mob(SNAIL), Mob(BEE), Mob(SLUG), Mob(BIGSNAIL)}},
    {2, 6, {Mob(PLANT), Mob(BEE), Mob(BIGSNAIL)}},
    {2, 8, {Mob(BEE)}},
    {0, 9, {Fixed(RINO, 200, 30)}},
    {1, 9, {Mob(SLIME) * 2, Fixed(BIGSLIME, 800, 40), Mob(SLIME) * 4}},
    {2, 9, {Fixed(FROGGY, 800, 50), Mob(FROG) * 6}},
    {3, 9, {Fixed(BIGBAT, 1000, 50) * 2}},
    {4, 9, {Fixed(BLUETURTLE, 1000, 50), Mob(BLUEFROG) * 13}},
};
// The chapter's row asks for 4 kills with 2 alive at a time. Under a limit of 5, all four can
// enter without waiting for a kill.
constexpr int kFirstEventStageAlive = 5;

// Expands a group at the end of the list. A fixed group ignores the level and the others ignore
// the multiple, so a caller can pass both without looking at which kind it has.
void Append(Wave& wave, const Group& group, int level, int multiple) {
    const SpawnData entry = group.fixed.hp > 0
                                ? SpawnData{group.type, group.fixed.hp * multiple, group.fixed.damage * multiple, true}
                                : AtLevel(group.type, level, group.boss);
    // One entry is worked out and then repeated, so a group times 6 takes up six neighbouring
    // places in the list.
    wave.list.insert(wave.list.end(), static_cast<std::size_t>(group.times), entry);
}

}  // namespace

// Gives a type's strength at a level, rounding before the boss factor is applied. SLUG at level 2
// has 50 hp and 20 damage times 3.8, which makes 190 and 76.
SpawnData AtLevel(EnemyType type, int level, bool boss) {
    // The table is read by the type's number, so its rows have to follow the order of the
    // enumeration and a new type needs a row in the same place. END and anything beyond it gets a
    // strength of 0 and never reaches the table.
    const Strength base = type < END ? kBase[static_cast<int>(type)] : Strength{};
    const Strength factor = boss ? kBossFactor : Strength{1, 1};
    const float growth = 1 + static_cast<float>(level) * kGrowthPerLevel;
    // The base values are multiples of 5 and the growth is a multiple of 0.2, so the exact product
    // is whole. The float product can still land just below it, where plain truncation would lose
    // a point.
    const auto grown = [growth](int value) { return static_cast<int>(std::lrint(growth * static_cast<float>(value))); };
    return {type, grown(base.hp) * factor.hp, grown(base.damage) * factor.damage, boss};
}

// Neither number is checked here, and one out of range would read outside the table; StageListAdd
// tests both before it calls.
Wave OfChapter(int chapter, int stage, bool hard) {
    const Row& row = kRows[chapter * kStages + stage];
    Wave wave{row.clear_count, hard ? row.hard_alive : row.alive, {}};
    // Hard mode takes its own list where there is one, and otherwise the shared list at the hard
    // levels: the first stage of chapter 0 then sends SLUG at level 2 in place of 0.
    for (const Group& group : hard && !row.hard_groups.empty() ? row.hard_groups : row.groups) {
        // A multiple of 1 leaves fixed strengths as written, so hard mode changes them only
        // through a list of its own.
        Append(wave, group, hard ? group.hard_level : group.level, 1);
    }
    return wave;
}

// An event borrows the row of the chapter with the same number, with the limit and groups of
// normal mode, and replaces the levels by one drawn from the player's progress. As in OfChapter,
// the caller keeps both numbers in range.
Wave OfEvent(int event, int stage, int best_progress) {
    // Each ten stages of progress make a level, less one: 35 gives 3 - 1 = 2, and anything under
    // 20 gives 0. Without the lower bound a beginner would get level -1, whose growth of -0.4
    // would turn hp and damage negative.
    const int level = std::max(0, best_progress / kStages - 1);
    const Row& row = kRows[event * kStages + stage];
    const auto* own =
        std::ranges::find_if(kEventRows, [=](const EventRow& r) { return r.event == event && r.stage == stage; });
    Wave wave{row.clear_count, event == 0 && stage == 0 ? kFirstEventStageAlive : row.alive, {}};
    // A search without a match ends at the end of the table, which must not be read, so that case
    // is told apart before the groups are touched.
    for (const Group& group : own == std::end(kEventRows) ? row.groups : own->groups) {
        // The multiple stays at 1 for level 0, as 0 would wipe out a fixed strength. Levels 0 and
        // 1 thus give the same fixed numbers, while a group without them still grows: SLUG goes
        // from 50 to 120 hp.
        Append(wave, group, level, std::max(1, level));
    }
    return wave;
}

}  // namespace waves
