#pragma once

#include <vector>

enum class EnemyType {
    SLUG,
    FROG,
    PLANT,
    BEE,
    OPOSSUM,
    SLIME,
    BAT,
    ALIEN,
    EAGLE,
    SKELETON,
    DUCK,
    PATROLGUY,
    GHOST,
    SNAIL,
    BLUEFROG,
    DRILLER,
    BLUEHEAD,
    BOOMMAN,
    SQUIRREL,
    RINO,
    BIGSNAIL,
    BIGSLIME,
    BIGBAT,
    BLUETURTLE,
    OCTOPUS,
    JUMPER,
    CRAB,
    FROGGY,
    ALIENFLY,
    HIDESKEL,
    SKELGHOST,
    HELLBEAST,
    TELEGHOST,
    SORCERER,
    HELLGATO,
    BATFAST,
    GHOSTDIR,
    GHOULBURN,
    END
};

/// One monster of a stage's list.
struct SpawnData {
    EnemyType SpawnType;
    int SpawnHp, SpawnDamage;
    bool IsBoss;

    bool operator==(const SpawnData&) const = default;
};

/// What a stage asks of the hero, and what it sends: the list repeats until `clear_count` monsters have come.
struct Wave {
    int clear_count, max_spawn;
    std::vector<SpawnData> list;
};

namespace waves {

inline constexpr int kChapters = 16, kEvents = 5, kStages = 10;

SpawnData AtLevel(EnemyType type, int level, bool boss);
Wave OfChapter(int chapter, int stage, bool hard);
/// Events grow with `best_progress`, the number of normal stages cleared.
Wave OfEvent(int event, int stage, int best_progress);

}  // namespace waves
