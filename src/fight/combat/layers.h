#pragma once

/// Collision layers. Each meets its neighbours in this list, and no other.
namespace layers {
inline constexpr int kHeroAttack = 8, kMonster = 9, kHeroBody = 10, kPickup = 11;
}

/// What a collider is to the fighter that it touches. One with any other tag is a body.
namespace tags {
inline constexpr char kMelee[] = "S", kShot[] = "M", kAura[] = "H", kPickup[] = "I", kHero[] = "Player";
}

/// Drawing orders in the world.
namespace orders {
inline constexpr int kProps = -20, kMonsters = 0, kHero = 10, kEffects = 20, kTexts = 40;
}
