/*
 * Moves the flying monsters, each with its own Frame built from the steps in Monster. Timers and
 * coroutines only switch states, such as the "Flying" and "Stop" flags or Downing, and Frame reads
 * these to decide whether to move.
 */
#include "fight/monsters/flyers.h"

#include "data/global_data.h"
#include "engine/scene/clock.h"
#include "fight/stage/stage_manager.h"

namespace {
constexpr float kDiveReach = 0.4f, kArrivalDistance = 0.5f;
}

Sequence BigBat::MoveLoop() {
    RandomDir();
    co_await Seconds(1);
    for (;;) {
        anim->SetFlag("Flying", true);
        // Flips before each flight, so the monster goes back the way it came after each rest.
        IsMoveDir = !IsMoveDir;
        co_await Seconds(5);
        anim->SetFlag("Flying", false);
        co_await Seconds(3);
    }
}

void SkelGhost::Frame() {
    if (anim->Flag("Stop")) return;
    SinLoop();
    Direction();
    // True means right, so it turns only when past the right edge heading right, or past the left
    // edge heading left.
    Moving();
    // A short frame may leave it outside still, on its way back in; turning then would send it away.
    if (!CallWall() || IsMoveDir != (ParTrans->position.x > GlobalData::MapMax)) return;
    SetDirection(!IsMoveDir);
    anim->SetFlag("Stop", true);
    After("InvokeTurn", 3, [this] { anim->SetFlag("Stop", false); });
}

void Bee::Started() {
    target = StageManager::current->player;
    TurnAtRandom();
    Every("CheckNear", 1, 1, [this] { CheckNear(); });
}

void Bee::CheckNear() {
    // Checked once a second and on horizontal distance only, so a dive can start up to a second
    // late.
    if (target && GetDistance(*target) < kDiveReach) Downing = true;
}

void Bee::Frame() {
    if (Downing) {
        Direction();
        // FlyDown returns true at the ground, which ends the dive; climbing is six times slower.
        Downing = !FlyDown();
    } else {
        FlyUp();
        Fly();
    }
}

void octopus::Frame() {
    const Vec2 offset = TargetPos - ParTrans->position;
    // Stopping short of the point also keeps the division by the length below away from zero.
    if (offset.Length() <= kArrivalDistance) {
        TargetPos = {Random::Float(GlobalData::MapMin, GlobalData::MapMax), Random::Float(0.1f, 0.6f)};
        return;
    }
    ParTrans->position += offset * (m_fSpeed * Clock::Delta() / offset.Length());
    SetDirection(offset.x >= 0);
}
