/*
 * Drives the walking monsters with endless coroutines that alternate waits with changes of state,
 * while the per-frame code moves the figure according to that state. Pacers share the animator's
 * Stop flag; lurkers share Hiding, and their hit box returns a little after it clears.
 */
#include "fight/monsters/walkers.h"

#include "data/global_data.h"

Wait Pacer::Pace(bool stop, float seconds) {
    anim->SetFlag("Stop", stop);
    return Seconds(seconds);
}

Sequence Snail::MoveLoop() {
    co_await Rest(1);
    for (;;) {
        RandomDir();
        co_await Go(2);
        co_await Rest(5);
    }
}

Sequence BlueTurtle::MoveLoop() {
    co_await Rest(1);
    for (;;) {
        RandomDir();
        co_await Go(DirTimer);
        co_await Rest(0.3f);
        co_await Go(0.3f);
        co_await Rest(JumpTimer);
    }
}

Sequence crab::MoveLoop() {
    RandomDir();
    co_await Rest(1);
    for (;;) {
        co_await Go(1);
        for (int turn = 0; turn < 3; ++turn) {
            co_await Rest(0.5f);
            SetDirection(!IsMoveDir);
            co_await Go(1);
        }
    }
}

void Rino::Frame() {
    if (anim->Flag("Stop")) return;
    Direction();
    Moving();
    if (!WallDirectionStop()) return;
    anim->Trigger("Wall");
    // The next Go in the routine lowers the flag, so a charge that meets the edge early stands
    // still for the rest of its five seconds.
    anim->SetFlag("Stop", true);
}

Sequence Rino::MoveLoop() {
    RandomDir();
    co_await Rest(1);
    for (;;) {
        IsMoveDir = !IsMoveDir;
        co_await Go(5);
    }
}

Sequence Lurker::MoveLoop() {
    co_await Seconds(1);
    for (;;) {
        anim->Trigger("Hide");
        Hiding = true;
        HitBox->Hide();
        co_await Seconds(1);
        Relocate();
        co_await Seconds(1);
        Emerge();
        RandomDir();
        Hiding = false;
        co_await Seconds(0.3f);
        HitBox->Show();
        co_await Seconds(JumpTimer);
    }
}

void Lurker::Relocate() { ParTrans->position.x = Random::Float(GlobalData::MapMin, GlobalData::MapMax); }

void HideSkel::Started() {
    // Hiding starts out true; clearing it lets the figure walk during the loop's first second.
    Hiding = false;
    Run("MoveLoop", MoveLoop());
}
