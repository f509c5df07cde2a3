#pragma once

#include "data/item_state_data.h"

inline constexpr int kStageItemCount = 132;

/// A hit deals a random multiple of the hero's damage, between the two bounds.
struct WeaponInfo {
    float MinDamage = 0;
    float MaxDamage = 0;
    float MaxSp = 0;  ///< Seconds to recharge between attacks.
};

/// One of the weapons and passive items that a hero collects during a run.
struct StageItem {
    WeaponInfo weapon;  ///< All zero for a passive item.
    Bonus bonuses[2];

    constexpr bool Passive() const { return weapon.MaxSp == 0; }
};

/// Null outside the table.
const StageItem* FindStageItem(int index);
