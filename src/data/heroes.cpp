/*
 * Keeps the heroes in one constant table, where a row's position is the hero's index. In each row
 * the first pair is the base hit points and damage, and the second is what a level adds: row 1
 * starts at 275 and 40 and gains 30 and 9.
 */
#include "data/heroes.h"

#include "data/table.h"

namespace {

using enum Stat;

// clang-format off
constexpr HeroRow kHeroes[] = {
    {Msg::HeroBeavas, {300, 38}, {25, 8}, 0,
     {{Hp, 100}, {AirDamage, 50}, {HpRatio, 4}, {DamageRatio, 5}}},
    {Msg::HeroFutureWarrior, {275, 40}, {30, 9}, 105,
     {{Damage, 25}, {GroundDamage, 50}, {CriDam, 10}, {HpRatio, 6}}},
    {Msg::HeroCrusader, {250, 43}, {35, 9}, 109,
     {{CriRatio, 2}, {ProjectileProtect, 15}, {CriRatio, 2}, {CriRatio, 5}}},
    {Msg::HeroPiero, {275, 43}, {40, 10}, 25,
     {{CriRatio, 2}, {AirDamage, 50}, {DamageRatio, 4}, {CriDam, 30}}},
    {Msg::HeroPolice, {310, 41}, {43, 10}, 19,
     {{CriDam, 10}, {HeartReRatio, 20}, {HpRatio, 4}, {CriRatio, 5}}},
    {Msg::HeroRedHood, {325, 46}, {40, 11}, 20,
     {{Hp, 200}, {GroundDamage, 50}, {HeartReRatio, 15}, {DamageRatio, 6}}},
    {Msg::HeroLizard, {250, 57}, {45, 12}, 116,
     {{Damage, 50}, {DirectProtect, 15}, {DamageRatio, 5}, {Dodge, 10}}},
    {Msg::HeroChicken, {300, 50}, {40, 13}, 112,
     {{CriDam, 10}, {BodyDamage, 100}, {HpRatio, 5}, {DamageRatio, 5}}},
    {Msg::HeroPirateKing, {275, 45}, {45, 13}, 21,
     {{Damage, 55}, {Dodge, 5}, {DamageRatio, 4}, {HeartReRatio, 30}}},
    {std::nullopt, {300, 54}, {0, 0}, 0,
     {{Hp, 200}, {ProjectileDamage, 80}, {DamageRatio, 5}, {HpRatio, 6}}},
};
// clang-format on
static_assert(std::size(kHeroes) == kHeroRowCount);

}  // namespace

// Index 9 is inside the table and returns the nameless row, so a non-null result does not mean
// that the hero has a name or can be owned.
const HeroRow* FindHero(int index) { return RowAt(kHeroes, index); }
