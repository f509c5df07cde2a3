#pragma once

#include <optional>

#include "data/item_state_data.h"
#include "text/msg.h"

/// The heroes that a player can own. The table has one row more, whose hero has stats but no name.
inline constexpr int kHeroCount = 9;
inline constexpr int kHeroRowCount = 10;
inline constexpr int kMaxHeroLevel = 81;

/// A hero earns a bonus at levels 20, 40, 60 and 80.
inline constexpr int kHeroBonusCount = 4;
inline constexpr int kLevelsPerHeroBonus = 20;

/// The numbers that make one hero.
struct HeroRow {
    struct Strength {
        int hp = 0;
        int damage = 0;
    };

    std::optional<Msg> name;
    Strength base;
    Strength per_level;
    int weapon = 0;  ///< The stage item that a run starts with.
    Bonus bonuses[kHeroBonusCount];
};

/// Null outside the table.
const HeroRow* FindHero(int index);
