/*
 * Fires the shots of the monsters that attack from a distance. Timers, coroutines or the figure's
 * height choose the moment, and the patterns here end in one helper that launches a shot from the
 * monster's firing point with its current damage. The animator's Shoot flag stays up for as long
 * as a fan or a ring lasts.
 */
#include "fight/monsters/shooters.h"

#include "data/global_data.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"

namespace {

struct Shot {
    int index;
    float speed;
};
constexpr Shot kPatrolShot{6, 0.5f}, kBomb{6, 0.4f}, kAcorn{7, 1.3f}, kOrb{13, 0.4f};
constexpr float kRingAngles[] = {90, 30, -30, -90, -150, -210};
constexpr float kArmingHeight = 0.1f, kFiringHeight = 0.4f;

void Fire(const Monster& monster, Shot shot, Rotation aim) {
    EffectManager::current->CreateMic(*monster.FirePos, shot.index, aim, layers::kMonster, shot.speed,
                                      monster.MicDamage, BUFFTYPE::NULL_BUFF);
}

void FireAhead(const Monster& monster, Shot shot) { Fire(monster, shot, {0, !monster.IsMoveDir}); }

Sequence Ring(Monster& monster, float interval) {
    monster.anim->SetFlag("Shoot", true);
    co_await Seconds(0.1f);
    for (const float angle : kRingAngles) {
        Fire(monster, kOrb, {angle});
        // An interval of 0 skips the wait, so the six shots, 60 degrees apart, leave together.
        if (interval > 0) co_await Seconds(interval);
    }
    monster.anim->SetFlag("Shoot", false);
}

}  // namespace

void Plant::Shoot() { FireAhead(*this, {BulletIndex, 1}); }

void PatrolGuy::Started() {
    TurnAtRandom();
    Every("Shoot", 0, 4, [this] { FireAhead(*this, kPatrolShot); });
}

void Squirrel::Started() {
    Alien::Started();
    Every("Shoot", 2, 4, [this] {
        anim->Trigger("Shoot");
        FireAhead(*this, kAcorn);
    });
}

void BoomMan::Started() {
    RandomDir();
    Every("ShootLoop", 2, 5, [this] { Run("Shoot", Shoot()); });
}

Sequence BoomMan::Shoot() {
    anim->SetFlag("Shoot", true);
    co_await Seconds(0.1f);
    for (int angle = 30; angle <= 60; angle += 30) {
        // The first pass fires at 150 and 30 degrees, the second at 120 and 60.
        Fire(*this, kBomb, {static_cast<float>(180 - angle)});
        Fire(*this, kBomb, {static_cast<float>(angle)});
        co_await Seconds(0.03f);
    }
    anim->SetFlag("Shoot", false);
}

void Ghost::Frame() {
    const float height = node().WorldPosition().y;
    // Disarming as it fires limits a swoop to one ring; the figure must sink to 0.1 again before
    // the next. The height is tested first, so a figure still on its way up stays armed.
    if (height >= kFiringHeight && std::exchange(IsShoot, false)) Run("Shoot", Ring(*this, 0.05f));
    if (height <= kArmingHeight) IsShoot = true;
    Bob();
}

void TeleGhost::Relocate() {
    Lurker::Relocate();
    ParTrans->position.y = Random::Float(GlobalData::MapYMin, GlobalData::MapYMax);
}

void TeleGhost::Emerge() { Run("Shoot", Ring(*this, 0)); }
