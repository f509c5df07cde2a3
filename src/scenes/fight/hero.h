#pragma once

#include "scenes/kit/shell.h"

class Player;

/// The projectile templates by index. Monsters fire some of them by number.
namespace shots {
enum : int {
    Nova,
    Seed,
    Bullet,
    Pellet,
    Slug,
    Rocket,
    MonsterBomb,
    Acorn,
    DeathBoom,
    DeathIce,
    DeathThunder,
    DeathFire,
    DeathPoison,
    Orb,
    Banana,
    Energy,
    Arrow,
    Dart,
    Fireball,
    Flame,
    Frost,
    Venom,
    IceShard,
    Spark,
    Lightning,
    Firework,
    Wind,
    Boomerang,
    Thrown,
    ThrownPiercing,
    Lob,
    SeedBomb,
    Count
};
}

/// The hero of the run in the world, with its weapon holder, auras and effects, and the spawner of every shot and
/// effect of a fight. Built first, since the items, the HUD and the stage all reach it. Its parent is what moves.
Player& BuildHero(const kit::Shell& shell);

/// A hero's weapon by stage item, or an empty template for none or a passive item.
Template WeaponTemplate(int item);
