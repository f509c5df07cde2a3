/*
 * Moves the jumping monsters. Frame advances a running jump and applies it, while a coroutine or
 * JumpRegularly decides when the next one starts.
 */
#include "fight/monsters/jumpers.h"

void skeleton::Frame() {
    // Jumping sets the vertical step that Walk applies, so it has to run first.
    anim->SetFlag("Jump", Jumping());
    Walk();
}

void Alien::Started() {
    TurnAtRandom();
    JumpRegularly();
}

void Frog::Frame() {
    if (Hopping()) Walk();
}

bool Frog::Hopping() {
    const bool airborne = Jumping();
    // 0 is on the ground, 1 rising and 2 falling.
    anim->SetInt("Jumping", !airborne ? 0 : MoveDirection.y > 0 ? 1 : 2);
    return airborne;
}

Wait Frog::Hop(float pause) {
    JumpingChange();
    // The pause counts from take-off, so it includes the time in the air.
    return Seconds(pause);
}

void BlueFrog::Started() {
    TurnAtRandom();
    Run("MoveLoop", MoveLoop());
}

Sequence BlueFrog::MoveLoop() {
    co_await Seconds(1);
    for (;;) {
        co_await Hop(0.8f);
        // Only the second hop of each pair gets a new direction.
        RandomDir();
        co_await Hop(5);
    }
}

void Jumper::Started() {
    m_fJumpHeight = 60;
    TurnAtRandom();
    Run("MoveLoop", MoveLoop());
}

Sequence Jumper::MoveLoop() {
    co_await Seconds(1);
    for (;;) {
        RandomDir();
        co_await Hop(1);
        co_await Hop(1);
        co_await Hop(3);
    }
}

void Driller::Started() {
    m_fJumpHeight = 39;
    TurnAtRandom();
    Run("MoveLoop", MoveLoop());
}

void Driller::Frame() {
    if (Hopping()) {
        // Direction sets this back to 1 or -1 on the ground.
        MoveDirection.x = 0;
    } else {
        Direction();
    }
    Moving();
    WallDirectionChange();
}

Sequence Driller::MoveLoop() {
    co_await Hop(1);
    for (;;) {
        co_await Hop(1);
        co_await Hop(3);
    }
}

void Froggy::Started() {
    RandomDir();
    orispeed = m_fSpeed;
    m_fJumpHeight = height_;
    Alien::Started();
}

void Froggy::Frame() {
    // Scaled from orispeed rather than the current speed, or the boost would multiply again on
    // each frame of the jump.
    m_fSpeed = IsJump ? orispeed * boost_ : orispeed;
    Alien::Frame();
}
