/*
 * Prices the steps of progression and works out what stat and hero levels are worth, all from
 * constant tables. A cost is looked up in level bands, and coin prices then multiply the band's
 * value by the level with saturating arithmetic. A stat type is a row number of one table, which
 * also leads back from a stat to its type. Only the player's own stat value reads saved progress.
 */
#include "data/game_data_manager.h"

#include <algorithm>
#include <limits>
#include <span>

#include "data/saved.h"
#include "data/table.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"

namespace {

/// A stretch of levels that share a value. Every list of them ends with `kAnyLevel`.
struct Band {
    int up_to;
    int value;
};
constexpr int kAnyLevel = std::numeric_limits<int>::max();

// Indexed by the current level, 0 to 4. From level 5 on the bands take over, so the step at level
// 5 costs 10 scrolls.
constexpr int kFirstScrollCounts[] = {1, 2, 4, 6, 8};
constexpr Band kScrollCounts[] = {{10, 10}, {15, 15}, {20, 20}, {25, 25},  {30, 30},
                                  {35, 40}, {40, 50}, {45, 70}, {50, 100}, {kAnyLevel, 200}};

// Coins for the first step, and after it coins per level.
constexpr int kFirstRelicPrice = 100;
constexpr Band kRelicPrices[] = {{26, 200}, {36, 500}, {46, 1000}, {kAnyLevel, 2000}};
constexpr int kFirstHeroPrice = 200;
constexpr Band kHeroPrices[] = {{26, 400}, {36, 1000}, {46, 2000}, {56, 4000}, {kAnyLevel, 6000}};
constexpr int kFirstRollPrice = 300;
constexpr Band kRollPrices[] = {{0, 0},      {10, 200},   {26, 500},   {36, 1000},   {45, 2000},   {53, 5000},
                                {61, 10000}, {68, 20000}, {72, 50000}, {77, 100000}, {80, 200000}, {kAnyLevel, 0}};

// Takes the first band whose `up_to` is not below the level: for relic prices, 26 still gives 200
// and 27 gives 500. The bands must ascend, and the closing `kAnyLevel` guarantees that there is
// one to dereference.
int ValueAt(std::span<const Band> bands, int level) {
    return std::ranges::lower_bound(bands, level, {}, &Band::up_to)->value;
}

// The value applies to the whole level, not just to the part inside the band: a relic step costs
// 26 * 200 = 5200 at level 26, but 27 * 500 = 13500 at level 27. Level 0 has its own price because
// the product would be 0.
int Price(int first, std::span<const Band> per_level, int level) {
    return level == 0 ? first : SaturatingMultiply(level, ValueAt(per_level, level));
}

struct StatLevelRow {
    Stat stat;
    int base;
    int per_level;
    Msg name;
    Msg description;
    const char* suffix = "";
};

// The row number is the stat-level type and also picks the saved level, so reordering rows would
// attach saved levels to other stats. The last two rows share their messages, and the suffix tells
// them apart.
constexpr StatLevelRow kStatLevels[kStatLevelTypes] = {
    {Stat::Hp, 100, 50, Msg::MaxHealth, Msg::AboutHealth},
    {Stat::Damage, 50, 25, Msg::Damage, Msg::AboutDamage},
    {Stat::Protect, 10, 5, Msg::Armor, Msg::AboutArmor},
    {Stat::CriRatio, 1, 1, Msg::CriticalRate, Msg::AboutCriticalRate},
    {Stat::CriDam, 2, 5, Msg::CriticalHit, Msg::AboutCriticalHit},
    {Stat::Dodge, 1, 1, Msg::DodgeRate, Msg::AboutDodgeRate},
    {Stat::HeartRecover, 20, 10, Msg::RecoverHp, Msg::RecoverHp},
    {Stat::HpRecover, 50, 20, Msg::RecoverHp, Msg::RecoverHp, "2"},
};

}  // namespace

WeaponInfo GameDataManager::GetWeaponDamage(int Weaponindex) {
    const StageItem* item = FindStageItem(Weaponindex);
    return item ? item->weapon : WeaponInfo{};
}

int GameDataManager::GetLevelUpScrollCount(int level) {
    const int* count = RowAt(kFirstScrollCounts, level);
    return count ? *count : ValueAt(kScrollCounts, level);
}

int GameDataManager::GetLevelUpScrollPrice(int level) { return Price(kFirstRelicPrice, kRelicPrices, level); }
int GameDataManager::GetLevelUpHeroPrice(int level) { return Price(kFirstHeroPrice, kHeroPrices, level); }
int GameDataManager::GetRandStatePrice(int level) { return Price(kFirstRollPrice, kRollPrices, level); }

float GameDataManager::GetBaseStateCalc(int Statetype, int level) {
    const StatLevelRow* row = RowAt(kStatLevels, Statetype);
    return row ? static_cast<float>(SaturatingAdd(row->base, SaturatingMultiply(row->per_level, level))) : 0;
}

int GameDataManager::GetMyStateData(int Statetype) {
    return RoundToInt(GetBaseStateCalc(Statetype, saved::kStatLevel[Statetype].Get()));
}

std::string GameDataManager::GetStateName(int Statetype) {
    const StatLevelRow* row = RowAt(kStatLevels, Statetype);
    return row ? GetMsg(row->name) + row->suffix : "";
}

std::string GameDataManager::GetStateContents(int Statetype) {
    const StatLevelRow* row = RowAt(kStatLevels, Statetype);
    return row ? GetMsg(row->description) + row->suffix : "";
}

std::optional<int> GameDataManager::StatLevelType(Stat stat) {
    for (int type = 0; type < kStatLevelTypes; ++type) {
        if (kStatLevels[type].stat == stat) return type;
    }
    return std::nullopt;
}

std::string GameDataManager::GetSkinlevel(int skintype) {
    const HeroRow* hero = FindHero(skintype);
    return hero && hero->name ? GetMsg(*hero->name) : "";
}

void GameDataManager::SkinUpBase(int index, int level, int& Damage, int& MaxHP) {
    // For any other index the caller's amounts stay and are still multiplied below, which is why
    // they must come in as 0. Hero 1 at level 10 gets 9 * 10 = 90 damage and 30 * 10 = 300 hit
    // points.
    if (index >= 0 && index < kHeroCount) {
        Damage = FindHero(index)->per_level.damage;
        MaxHP = FindHero(index)->per_level.hp;
    }
    Damage = SaturatingMultiply(Damage, level);
    MaxHP = SaturatingMultiply(MaxHP, level);
}

int GameDataManager::SkinWeapon(int index) {
    const HeroRow* hero = FindHero(index);
    return hero ? hero->weapon : 0;
}
