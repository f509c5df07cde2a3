#include "data/stage_items.h"

#include "data/table.h"

namespace {

using enum Stat;
using enum BUFFTYPE;

constexpr StageItem kStageItems[] = {
    {.weapon = {0.3f, 0.7f, 0.5f}},                                  // 0 Short Sword
    {.weapon = {0.3f, 0.5f, 1}},                                     // 1 Hand Gun
    {.weapon = {0.5f, 2, 1}},                                        // 2 Large Sword
    {.weapon = {0.4f, 1, 0.5f}},                                     // 3 Straw Cutter
    {.weapon = {0.1f, 0.3f, 0.2f}},                                  // 4 Machine Gun
    {.weapon = {0.5f, 1.2f, 3}},                                     // 5 Lead Gun
    {.bonuses = {{Protect, 5}, {HpRatio, 5}}},                       // 6 T-Shirt
    {.bonuses = {{DirectProtect, 10}, {DamageRatio, 3}}},            // 7 Cheap Armor
    {.bonuses = {{ProjectileProtect, 10}, {HpRecover, 100}}},        // 8 Recruit Armor
    {.bonuses = {{Protect, 15}, {HpRatio, 10}}},                     // 9 Golden Armor
    {.bonuses = {{Protect, 10}, {BodyDamage, 50}}},                  // 10 General's Armor
    {.bonuses = {{Hp, 500}, {Protect, 5}}},                          // 11 Commander's Armor
    {.bonuses = {{Dodge, 5}, {CriDam, 10}}},                         // 12 Rider's Jacket
    {.weapon = {0.5f, 1.2f, 1.7f}},                                  // 13 Rifle
    {.weapon = {0.1f, 0.5f, 3}},                                     // 14 Rapid Rifle
    {.weapon = {0.5f, 1.3f, 1.5f}},                                  // 15 Double Gun
    {.weapon = {0.2f, 0.6f, 2}},                                     // 16 Foward Shot-Gun
    {.weapon = {0.2f, 0.6f, 0.5f}},                                  // 17 Doward Shot-Gun
    {.weapon = {0.4f, 1.2f, 1.6f}},                                  // 18 Rocket Launcher
    {.weapon = {0.1f, 0.4f, 1.6f}},                                  // 19 Banana-Gun
    {.weapon = {0.8f, 1.2f, 1}, .bonuses = {{Hp, 3}, {CriDam, 5}}},  // 20 Kitchen Knife
    {.weapon = {0.4f, 0.8f, 0.3f}, .bonuses = {{Dodge, 4}}},         // 21 Onion Sword
    {.weapon = {0.5f, 1.2f, 0.6f}, .bonuses = {{CriRatio, 8}}},      // 22 Rapier
    {.weapon = {0.8f, 1.2f, 0.6f}, .bonuses = {{CriRatio, 8}}},      // 23 Shuriken
    {.weapon = {0.1f, 2, 0.8f}, .bonuses = {{CriDam, 20}}},          // 24 Lotto Sword
    {.weapon = {0.5f, 0.7f, 0.6f}, .bonuses = {{Dodge, 3}}},         // 25 Wooden Sword
    {.weapon = {1, 1.2f, 1.5f}},                                     // 26 Dark Sword
    {.weapon = {0.3f, 0.7f, 0.8f}},                                  // 27 Double SHort Sword
    {.weapon = {0.4f, 0.8f, 0.8f}},                                  // 28 Golden Knife
    {.weapon = {1.5f, 3, 1.8f}},                                     // 29 Giant Sword
    {.weapon = {0.4f, 1.3f, 0.7f}},                                  // 30 Comb Sword
    {.weapon = {0.8f, 1.7f, 0.7f}},                                  // 31 Green Sword
    {.weapon = {0.7f, 1.3f, 1}, .bonuses = {{Protect, 5}}},          // 32 Middle Grade Gun
    {.weapon = {0.3f, 0.7f, 1.3f}},                                  // 33 Little Rocket
    {.weapon = {0.2f, 0.5f, 1}},                                     // 34 Double Rocket
    {.bonuses = {{AirDamage, 130}}},                                 // 35 Recurits Helm
    {.bonuses = {{GroundDamage, 80}}},                               // 36 Knight's Helm
    {.bonuses = {{BodyDamage, 50}, {HpRatio, 8}}},                   // 37 General's Helm
    {.bonuses = {{NearDamage, 80}}},                                 // 38 Heros' Helm
    {.bonuses = {{Dodge, 5}}},                                       // 39 Rich's Helm
    {.bonuses = {{ProjectileDamage, 130}}},                          // 40 Magician's hat
    {.bonuses = {{BodyDamage, 100}}},                                // 41 Biking Helm
    {.bonuses = {{ProjectileProtect, 8}}},                           // 42 Cheap Shield
    {.bonuses = {{ProjectileProtect, 16}}},                          // 43 Silver shield
    {.bonuses = {{DirectProtect, 8}}},                               // 44 Copper Shield
    {.bonuses = {{DirectProtect, 16}}},                              // 45 Devil's Shield
    {.bonuses = {{ProjectileProtect, 7}, {HeartReRatio, 5}}},        // 46 Shell Shield
    {.bonuses = {{DirectProtect, 7}, {HeartReRatio, 5}}},            // 47 Mirror Shield
    {.bonuses = {{CriDam, 15}}},                                     // 48 Skin glove
    {.bonuses = {{CriDam, 5}, {CriRatio, 5}}},                       // 49 Silver glove
    {.bonuses = {{CriDam, 15}}},                                     // 50 Golden glove
    {.bonuses = {{DamageRatio, 10}, {CriRatio, 8}}},                 // 51 Alloy glove
    {.bonuses = {{DamageRatio, 20}}},                                // 52 General's glove
    {.bonuses = {{Dodge, 3}}},                                       // 53 Skin Mantle
    {.bonuses = {{Dodge, 5}}},                                       // 54 Frog Mantle
    {.bonuses = {{Dodge, 10}}},                                      // 55 Silk Mantle
    {.bonuses = {{Dodge, 5}, {ProjectileDamage, 50}}},               // 56 Magician's Mantle
    {.bonuses = {{Dodge, 7}, {HeartReRatio, 10}}},                   // 57 Big Marble Mantle
    {.bonuses = {{ProjectileProtect, 1}, {CriRatio, 3}}},            // 58 Skin Shoes
    {.bonuses = {{NearDamage, 60}}},                                 // 59 Luxury Shoes
    {.bonuses = {{NearDamage, 130}}},                                // 60 Silver Shoes
    {.bonuses = {{GroundDamage, 60}}},                               // 61 Golden Shoes
    {.bonuses = {{GroundDamage, 130}}},                              // 62 General's Shoes
    {.bonuses = {{ProjectileDamage, 60}}},                           // 63 Alloy Shoes
    {.bonuses = {{ProjectileDamage, 80}}},                           // 64 Magic earing
    {.bonuses = {{CriRatio, 5}}},                                    // 65 Eyeglass
    {.bonuses = {{CriRatio, 7}}},                                    // 66 Sunglass
    {.bonuses = {{CriDam, 15}, {CriRatio, 5}}},                      // 67 Neckless
    {.bonuses = {{CriDam, 20}}},                                     // 68 Magic Ring
    {.bonuses = {{Damage, 100}}},                                    // 69 Power Ring
    {.bonuses = {{AirDamage, 60}}},                                  // 70 Intelligence Ring
    {.bonuses = {{AirDamage, 80}}},                                  // 71 Wisdom Ring
    {.bonuses = {{Hp, 1000}}},                                       // 72 Silver Neckless
    {.bonuses = {{BodyDamage, 150}}},                                // 73 Pearl Neckless
    {.bonuses = {{HeartReRatio, 15}}},                               // 74 Drops
    {.bonuses = {{HeartRecover, 15}}},                               // 75 Leaf
    {.bonuses = {{CriRatio, 5}, {HpRatio, 8}}},                      // 76 Syringe
    {.bonuses = {{AURA_CRIRATIO_BUFF}}},                             // 77 Eagle Feather
    {.bonuses = {{AURA_DAMAGEUP_BUFF}}},                             // 78 Blood Herbal
    {.bonuses = {{DEATH_BOOM_BUFF}}},                                // 79 Power Herbal
    {.bonuses = {{STAR_UP_BUFF}}},                                   // 80 Square Candy
    {.bonuses = {{ProjectileProtect, 10}, {LOWHP_DODGE_BUFF}}},      // 81 Acorn
    {.bonuses = {{LOWHP_HEARTUP_BUFF}}},                             // 82 Snake Wine
    {.bonuses = {{LOWHP_DAMAGEUP_BUFF}}},                            // 83 Great Honey
    {.bonuses = {{DEATH_VAMPIRE_BUFF}}},                             // 84 Capsule
    {.bonuses = {{HEADSHOT_BUFF}}},                                  // 85 Dragon's skin
    {.bonuses = {{DEATH_POISON_BUFF}}},                              // 86 Dragons' skull
    {.bonuses = {{HEADSHOT_BUFF}}},                                  // 87 Dragon's bone
    {.bonuses = {{DEATH_NOVA_BUFF}}},                                // 88 Dragon's eyeball
    {.bonuses = {{DEATH_FIRE_BUFF}}},                                // 89 Hurrah Plants
    {.bonuses = {{Protect, 5}, {HeartRecover, 20}}},                 // 90 Iron Plate
    {.bonuses = {{DEATH_ICE_BUFF}}},                                 // 91 Amandium Ore
    {.bonuses = {{DEATH_THUNDER_BUFF}}},                             // 92 Mineral
    {.bonuses = {{Protect, 5}, {HeartRecover, 40}}},                 // 93 Super Mineral
    {.bonuses = {{INFINITY_BUFF}}},                                  // 94 Cotter grain
    {.bonuses = {{THUNDER_CIRCLE_BUFF}}},                            // 95 Emerald
    {.bonuses = {{POISON_CIRCLE_BUFF}}},                             // 96 Golden piece
    {.bonuses = {{FIRE_CIRCLE_BUFF}}},                               // 97 Dragon's Heart
    {.bonuses = {{ICE_CIRCLE_BUFF}}},                                // 98 Water Drop
    {.bonuses = {{Dodge, 5}}},                                       // 99 Green Ribbon
    {.weapon = {0.3f, 0.5f, 1}},                                     // 100 Flame Sword
    {.weapon = {0.2f, 0.4f, 0.3f}},                                  // 101 Flame Dagger
    {.weapon = {0.03f, 0.05f, 4}},                                   // 102 Flamethrower
    {.weapon = {0.4f, 0.7f, 1}},                                     // 103 PoisonDart
    {.weapon = {0.3f, 0.7f, 1}},                                     // 104 Dart
    {.weapon = {0.3f, 0.7f, 1}},                                     // 105 BFShuriken
    {.weapon = {0.3f, 0.6f, 1}},                                     // 106 Flame Wand
    {.weapon = {0.2f, 0.5f, 0.3f}},                                  // 107 Apple
    {.weapon = {0.1f, 0.3f, 0.6f}},                                  // 108 Lightning
    {.weapon = {0.3f, 0.45f, 1}},                                    // 109 Boomerang
    {.weapon = {0.4f, 0.8f, 1.5f}},                                  // 110 Windmill Shuriken
    {.weapon = {0.3f, 0.6f, 1.5f}},                                  // 111 Energy bow
    {.weapon = {0.2f, 0.3f, 1.5f}},                                  // 112 Energy gun
    {.weapon = {0.03f, 0.05f, 2.5f}},                                // 113 Poison grass
    {.weapon = {0.1f, 0.2f, 1}},                                     // 114 Poison pistol
    {.weapon = {0.2f, 0.3f, 1}},                                     // 115 Poison Gun
    {.weapon = {0.2f, 0.4f, 0.4f}},                                  // 116 Electric shocker
    {.weapon = {0.4f, 0.7f, 1.7f}},                                  // 117 Air shocker
    {.weapon = {0.4f, 0.7f, 1.7f}},                                  // 118 Air Fire
    {.weapon = {0.03f, 0.04f, 4}},                                   // 119 Icethrower
    {.weapon = {0.03f, 0.04f, 4}},                                   // 120 Poisonthrower
    {.weapon = {0.05f, 0.2f, 1.3f}},                                 // 121 Fireworks
    {.weapon = {0.4f, 0.5f, 1}},                                     // 122 Icegun
    {.weapon = {0.2f, 0.4f, 0.7f}},                                  // 123 Ice Dagger
    {.weapon = {0.2f, 0.5f, 0.7f}},                                  // 124 Shuriken
    {.weapon = {0.8f, 1.2f, 1}},                                     // 125 Ice Sword
    {.weapon = {0.6f, 0.8f, 1.6f}},                                  // 126 Fire Shuriken
    {.weapon = {0.5f, 1, 1}},                                        // 127 Electric Dart
    {.weapon = {0.4f, 0.6f, 1}},                                     // 128 Air Dart
    {.weapon = {0.4f, 0.8f, 1}},                                     // 129 Ice Dart
    {.weapon = {0.8f, 1.2f, 1.3f}},                                  // 130 Lightning spear
    {.weapon = {1.5f, 2, 1.6f}},                                     // 131 Poison Sword
};
static_assert(std::size(kStageItems) == kStageItemCount);

}  // namespace

const StageItem* FindStageItem(int index) { return RowAt(kStageItems, index); }
