/*
 * Launches projectiles from the weapon's muzzle or throw points, mirrored to the hero's facing.
 * Face refreshes the direction on each frame, and Fire reads it through Aim for each shot, so a
 * hero who turns during a volley turns the remaining shots too. The volleys differ in their
 * spacing, base angle and sound.
 */
#include "fight/hero/ranged_weapons.h"

#include "common/sound_manager.h"
#include "engine/random.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"

namespace {
constexpr float kDoubleGunSpacing = 0.2f, kOverGunSpacing = 0.1f, kShootGunSpacing = 0.02f;
constexpr float kOverGunLow = -40, kOverGunRise = 5;
}  // namespace

void RangedSkill::Enabled() {
    Skill::Enabled();
    Face();
}

void RangedSkill::Frame() {
    Skill::Frame();
    Face();
}

// The hero is expected two levels up, above the weapon holder. Without either, the weapon faces
// right.
void RangedSkill::Face() {
    const Node* holder = node().Parent();
    const Node* hero = holder ? holder->Parent() : nullptr;
    IsMoveDir = !hero || hero->scale.x > 0;
}

void RangedSkill::Flash() {
    if (particle) particle->Play();
    if (WeaponAnim) WeaponAnim->Trigger("atk");
}

// With a base of -40 and a spread of 10, the angle falls between -50 and -30; the second value
// mirrors it for a hero facing left.
Rotation RangedSkill::Aim(float base_angle) const { return {base_angle + Random::Float(-Angle, Angle), !IsMoveDir}; }

void RangedSkill::Fire(float base_angle, BUFFTYPE debuff, float shot_speed) {
    EffectManager::current->CreateMic(Muzzle ? *Muzzle : node(), Bulletindex, Aim(base_angle), layers::kHeroAttack,
                                      shot_speed, GetDamage(), debuff);
}

void Gun::Shoot() {
    SounPlay(Sfx::Shot);
    Flash();
    Fire(0, BuffType, speed);
}

Sequence DoubleGun::DoubleShoot() {
    for (int shot = 0; shot < ShootCount; ++shot) {
        Flash();
        Fire(0, BuffType);
        co_await Seconds(kDoubleGunSpacing);
    }
}

Sequence OverGun::DoubleShoot() {
    float base = kOverGunLow;
    for (int shot = 0; shot < ShootCount; ++shot) {
        SounPlay(Sfx::Shot);
        Flash();
        Fire(base, BUFFTYPE::NULL_BUFF);
        // Two shots leave at -40 and -35 before the spread is added; it would take 17 to reach 40.
        base += kOverGunRise;
        co_await Seconds(kOverGunSpacing);
    }
}

Sequence ShootGun::DoubleShoot() {
    SounPlay(Sfx::Blast);
    Flash();
    for (int shot = 0; shot < ShootCount; ++shot) {
        Fire(AddAngle, BUFFTYPE::NULL_BUFF);
        co_await Seconds(kShootGunSpacing);
    }
}

void ThrowSkill::Enabled() {
    RangedSkill::Enabled();
    for (const auto& point : SpawnPos) point->Show(SP >= MaxSP);
}

void ThrowSkill::Frame() {
    // Charging comes first, so the points reappear on the very frame that fills the gauge.
    RangedSkill::Frame();
    if (SP < MaxSP) return;
    for (const auto& point : SpawnPos) point->Show();
}

// SkillPlay has already spent the charge by now, so the next Frame does not show the points again
// at once.
void ThrowSkill::Shoot() {
    SounPlay(Sfx::Shot);
    Flash();
    for (const auto& point : SpawnPos) {
        const Rotation turn = point->WorldRotation() * Rotation{Random::Float(-Angle, Angle), !IsMoveDir};
        EffectManager::current->CreateThrow(*point, turn, layers::kHeroAttack, Speed, GetDamage(), BuffType, ThrowImage,
                                            Gravitypower, Destroytiemr, Bulletindex);
        point->Hide();
    }
}
