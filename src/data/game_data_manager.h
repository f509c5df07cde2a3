#pragma once

#include <optional>
#include <string>

#include "data/heroes.h"
#include "data/item_state_data.h"
#include "data/relic_code.h"
#include "data/stage_items.h"
#include "engine/graphics/color.h"
#include "engine/scene/component.h"

/// The stats that the stat roll raises are numbered from 0, as "stat-level types".
inline constexpr int kStatLevelTypes = 8;
/// The stat roll raises no stat past this level.
inline constexpr int kMaxStatLevel = 10;

/// The fixed tables of progression: prices, curves, heroes, weapons and relics.
/// It keeps no state, and an index outside a table answers with 0, the empty text or the like.
class GameDataManager : public Singleton<GameDataManager> {
public:
    static WeaponInfo GetWeaponDamage(int Weaponindex);

    // What the step from `level` to the next costs.
    static int GetLevelUpScrollCount(int level);
    static int GetLevelUpScrollPrice(int level);
    static int GetLevelUpHeroPrice(int level);
    /// `level` is the sum of all stat levels.
    static int GetRandStatePrice(int level);

    // Stat levels.
    static float GetBaseStateCalc(int Statetype, int level);
    /// The value at the level that the player has bought.
    static int GetMyStateData(int Statetype);
    static std::string GetStateName(int Statetype);
    static std::string GetStateContents(int Statetype);
    /// The stat-level type that adds to `stat`, if any does.
    static std::optional<int> StatLevelType(Stat stat);

    // Heroes.
    /// The hero's name.
    static std::string GetSkinlevel(int skintype);
    /// What `level` levels add to a hero. Pass both amounts as 0.
    static void SkinUpBase(int index, int level, int& Damage, int& MaxHP);
    static int SkinWeapon(int index);

    // Relics by kind.
    static std::string GetItemName(int index);
    static std::string GetItemText(int index);
    static std::string GetEquipTypeName(int index);

    // Relics by rarity class.
    static std::string GetClassText(int level);
    static Color GetClassColor(int level);
    /// The highest upgrade level.
    static int GetScrollUpdateMax(int index);

    // Relics by code.
    /// 0 weapon, 1 armor, 2 ring, 3 pet, 4 amulet; -1 for no relic.
    static int GetItemType(int index);
    static float UpgradeStateBase(int index);
    /// Adds the relic's bonuses to `data`, and returns what a further level would add to its main stat.
    static float GetLobbyEquipItemInfo(int index, ItemStateData& data, int Uplevel);
    static std::string PrintUpGradeText(int index, int Uplevel);
    static std::string ItemStateDataToString(int index);
    static std::string ItemStateDataToString(const ItemStateData& data) { return data.Text(); }

private:
    void Created() override { Register("GameDataManager"); }
};
