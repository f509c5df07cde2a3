/*
 * Turns a relic's code into its stats and texts. The code is split into a kind, which picks the
 * relic's row, and a rarity class, which picks the column of its curve and decides how many extras
 * it has. One method adds all of that to a caller's stat sum, and both text methods for codes run
 * it on an empty sum and print the result. The simpler lookups take a bare kind or a bare class
 * instead of a code, so check which number a method expects before calling it.
 */
#include <fmt/core.h>

#include <array>

#include "data/game_data_manager.h"
#include "data/table.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"

namespace {

using enum Stat;
using enum BUFFTYPE;

struct RarityRow {
    Msg name;
    Color color;
    int max_level;
};

// Indexed by rarity class, from the lowest to the highest; the curves and the extras' thresholds
// use the same numbering.
constexpr RarityRow kRarities[kRelicClasses] = {
    {Msg::ClassCommon, {0.75f, 0.75f, 0.75f, 1}, 20}, {Msg::ClassNormal, {1, 1, 1, 1}, 25},
    {Msg::ClassRare, {1, 0.37f, 0, 1}, 30},           {Msg::ClassEpic, {0, 0.33f, 1, 1}, 40},
    {Msg::ClassUnique, {1, 0.1f, 0.1f, 1}, 50},       {Msg::ClassLegend, {0, 0.84f, 1, 1}, 60},
};

using ByClass = std::array<float, kRelicClasses>;
// Spells out one value per class, so it has to change along with `kRelicClasses`: with more
// classes, the entries left out would be 0.
constexpr ByClass Always(float value) { return {value, value, value, value, value, value}; }

/// A relic's main stat at level 0, and what each upgrade adds to it.
struct Curve {
    ByClass base;
    ByClass step;
};

// Both arrays are indexed by rarity class. A weapon of class 2 at upgrade level 10 has 98 + 10 *
// 10 = 198 damage.
constexpr Curve kWeaponCurve{{50, 76, 98, 130, 150, 200}, {8, 9, 10, 12, 14, 16}};
constexpr Curve kArmorCurve{{200, 280, 360, 480, 600, 800}, {25, 30, 35, 40, 50, 60}};
constexpr Curve kRingCurve{{25, 35, 45, 65, 75, 100}, {1, 2, 3, 4, 5, 6}};

struct TypeRow {
    Msg name;
    ByClass usual_step;
};

// The row number is the type that `GetItemType` returns. Pets and amulets take the ring's steps
// here, although several of them have a curve of their own in `kRelics`.
constexpr TypeRow kTypes[] = {
    {Msg::TypeWeapon, kWeaponCurve.step}, {Msg::TypeArmor, kArmorCurve.step}, {Msg::TypeRing, kRingCurve.step},
    {Msg::TypePet, kRingCurve.step},      {Msg::TypeAmulet, kRingCurve.step},
};

/// The lowest class that has each of a relic's extras.
constexpr std::array kExtraFromClass{0, 2, 3};

// The position of a row in `kRelics` is the relic's kind, and consecutive rows of the same type
// form a block, because the type is found by dividing the kind. A new row in the middle would
// shift the kinds after it. An empty entry in `extras` grants nothing, so rings, pets and amulets
// of classes 0 and 1 have their main stat only.
struct RelicRow {
    Msg name;
    Msg text;
    Stat main;
    Curve curve;
    Bonus extras[kExtraFromClass.size()];
};

// clang-format off
constexpr RelicRow kRelics[kRelicKinds] = {
    // 0 bow for
    {Msg::RelicBow, Msg::ItemStory0 + 85, Damage, kWeaponCurve,
     {{DamageRatio, 5}, {DamageRatio, 5}, {LOWHP_ENEMY_HEADSHOT_BUFF}}},
    // 1 Sword of the Golden
    {Msg::RelicGoldenSword, Msg::ItemStory0 + 95, Damage, kWeaponCurve,
     {{CriDam, 30}, {DamageRatio, 5}, {LOWHP_ENEMY_CRIRATIOUP_BUFF}}},
    // 2 Dragon hammer
    {Msg::RelicDragonHammer, Msg::TrophyDescription0 + 32, Damage, kWeaponCurve,
     {{HpRatio, 5}, {DamageRatio, 5}, {LOWHP_ENEMY_DAMAGEUP_BUFF}}},
    // 3 Dragon's Staff
    {Msg::RelicDragonStaff, Msg::ItemStory0 + 40, Damage, kWeaponCurve,
     {{Dodge, 5}, {DamageRatio, 5}, {HEADSHOT_BUFF}}},
    // 4 General's Armor
    {Msg::ItemName0 + 10, Msg::ItemStory0 + 10, Hp, kArmorCurve,
     {{ProjectileProtect, 10}, {HeartReRatio, 7}, {LOWHP_HPRECOVERUP_BUFF}}},
    // 5 Magician's Mantle
    {Msg::ItemName0 + 56, Msg::ItemStory0 + 40, Hp, kArmorCurve,
     {{DirectProtect, 10}, {HeartReRatio, 7}, {LOWHP_HPRECOVERUP_BUFF}}},
    // 6 Golden Armor
    {Msg::ItemName0 + 9, Msg::ItemStory0 + 37, Hp, kArmorCurve,
     {{Protect, 5}, {HeartReRatio, 7}, {LOWHP_HPRECOVERUP_BUFF}}},
    // 7 Big Marble Mantle
    {Msg::ItemName0 + 57, Msg::ItemStory0 + 11, Hp, kArmorCurve,
     {{Dodge, 5}, {HeartReRatio, 7}, {LOWHP_HPRECOVERUP_BUFF}}},
    // 8 Magic Ring
    {Msg::ItemName0 + 68, Msg::ItemStory0 + 71, AirDamage, kRingCurve,
     {{}, {Dodge, 3}, {COIN_UP_BUFF}}},
    // 9 Power Ring
    {Msg::ItemName0 + 69, Msg::ItemStory0 + 69, GroundDamage, kRingCurve,
     {{}, {CriRatio, 4}, {COIN_UP_BUFF}}},
    // 10 Intelligence Ring
    {Msg::ItemName0 + 70, Msg::ItemStory0 + 70, ProjectileDamage, kRingCurve,
     {{}, {DamageRatio, 5}, {COIN_UP_BUFF}}},
    // 11 Wisdom Ring
    {Msg::ItemName0 + 71, Msg::ItemStory0 + 68, NearDamage, kRingCurve,
     {{}, {HpRatio, 5}, {COIN_UP_BUFF}}},
    // 12 Stone doll
    {Msg::TrophyName0 + 5, Msg::TrophyDescription0 + 5, BodyDamage, kRingCurve,
     {{}, {DamageRatio, 4}, {HpRatio, 7}}},
    // 13 Bear
    {Msg::RelicBear, Msg::TrophyDescription0 + 14, HeartRecover, {{10, 15, 22, 30, 37, 50}, Always(1)},
     {{}, {HpRatio, 4}, {LOWHP_PROJECTILEPROTECTUP_BUFF}}},
    // 14 octopus
    {Msg::RelicOctopus, Msg::ItemStory0 + 79, HpRecover, kRingCurve,
     {{}, {HpRatio, 4}, {LOWHP_DIRECTPROTECTUP_BUFF}}},
    // 15 Hurrah Plants
    {Msg::ItemName0 + 89, Msg::ItemStory0 + 89, Hp, {{25, 35, 45, 65, 75, 100}, Always(8)},
     {{}, {DamageRatio, 4}, {LOWHP_DODGEUP_BUFF}}},
    // 16 Neckless
    {Msg::ItemName0 + 67, Msg::ItemStory0 + 99, ProjectileProtect, {{3, 4, 5, 6, 7, 8}, Always(1)},
     {{}, {CriDam, 7}, {AURA_CRIRATIO_BUFF}}},
    // 17 Pearl Neckless
    {Msg::ItemName0 + 73, Msg::TrophyDescription0 + 18, DirectProtect, {{3, 4, 5, 6, 7, 8}, Always(1)},
     {{}, {CriDam, 7}, {AURA_DAMAGEUP_BUFF}}},
    // 18 gold medal
    {Msg::RelicGoldMedal, Msg::ItemStory0 + 67, Dodge, {{1, 2, 3, 4, 5, 6}, Always(1)},
     {{}, {CriRatio, 4}, {INFINITY_BUFF}}},
    // 19 Silver Neckless
    {Msg::ItemName0 + 72, Msg::TrophyDescription0 + 23, CriDam, {{2, 3, 4, 5, 6, 7}, Always(1)},
     {{}, {CriRatio, 4}, {CriDam, 15}}},
};
// clang-format on

const RelicRow* FindByCode(int code) {
    // The sign and the class are checked before the table is touched, so a negative code or a
    // class past the last one gives null. Callers test for that before they split the code
    // themselves.
    return code >= 0 && RelicClass(code) < kRelicClasses ? &kRelics[RelicKind(code)] : nullptr;
}

}  // namespace

std::string GameDataManager::GetItemName(int index) {
    const RelicRow* relic = RowAt(kRelics, index);
    return relic ? GetMsg(relic->name) : "";
}

std::string GameDataManager::GetItemText(int index) {
    const RelicRow* relic = RowAt(kRelics, index);
    return relic ? GetMsg(relic->text) : "";
}

std::string GameDataManager::GetEquipTypeName(int index) {
    const TypeRow* type = RowAt(kTypes, index / kRelicKindsPerType);
    return type ? GetMsg(type->name) : "";
}

std::string GameDataManager::GetClassText(int level) {
    const RarityRow* rarity = RowAt(kRarities, level);
    // Unlike the other texts, an unknown class yields a visible word, and it is not translated.
    return rarity ? GetMsg(rarity->name) : "None";
}

Color GameDataManager::GetClassColor(int level) {
    const RarityRow* rarity = RowAt(kRarities, level);
    return rarity ? rarity->color : colors::kBlack;
}

int GameDataManager::GetScrollUpdateMax(int index) {
    const RarityRow* rarity = RowAt(kRarities, index);
    return rarity ? rarity->max_level : 0;
}

// Relies on `RelicKind` being negative when there is no relic. The explicit test is needed because
// dividing a small negative kind would round to 0, the weapon type.
int GameDataManager::GetItemType(int index) {
    const int kind = RelicKind(index);
    return kind < 0 ? -1 : kind / kRelicKindsPerType;
}

float GameDataManager::UpgradeStateBase(int index) {
    // The row has to be found first, since `GetItemType` can return -1, which must not index
    // `kTypes`. The result is the usual step of the type, not the relic's own: kind 15 gains 8 per
    // level by its own curve, but at class 0 this returns the ring's 1.
    return FindByCode(index) ? kTypes[GetItemType(index)].usual_step[RelicClass(index)] : 0;
}

// Adds to what `data` already holds, so calls for several relics build up one total. An unknown
// code leaves `data` untouched and returns 0.
float GameDataManager::GetLobbyEquipItemInfo(int index, ItemStateData& data, int Uplevel) {
    const RelicRow* relic = FindByCode(index);
    if (!relic) return 0;
    const int rarity = RelicClass(index);
    const float step = relic->curve.step[rarity];
    data[relic->main] += relic->curve.base[rarity] + step * static_cast<float>(Uplevel);
    for (std::size_t i = 0; i < kExtraFromClass.size(); ++i) {
        // The extras unlock at classes 0, 2 and 3. A bow of class 2 therefore gets its first two,
        // which both raise the damage ratio, 5 + 5 = 10, and gets its buff only from class 3 on.
        if (rarity >= kExtraFromClass[i]) data.Add(relic->extras[i]);
    }
    return step;
}

std::string GameDataManager::PrintUpGradeText(int index, int Uplevel) {
    const RelicRow* relic = FindByCode(index);
    if (!relic) return "";
    ItemStateData data;
    const float step = GetLobbyEquipItemInfo(index, data, Uplevel);
    // The main stat's total includes any extra that raises the same stat. Kind 19 of class 3 at
    // level 4 shows 5 + 1 * 4 + 15 = 24 critical damage, with the step of 1 in lime.
    const std::string main_line = fmt::format("{} : + {}(<color=lime>+ {}</color>){}\n", StatLabel(relic->main),
                                              FloatText(data[relic->main]), FloatText(step), StatUnit(relic->main));
    // `Text` skips stats that are 0, so this keeps the main stat from being listed a second time.
    // It must come after the main line has been formatted.
    data[relic->main] = 0;
    return main_line + data.Text();
}

std::string GameDataManager::ItemStateDataToString(int index) {
    ItemStateData data;
    GetLobbyEquipItemInfo(index, data, 0);
    return data.Text();
}
