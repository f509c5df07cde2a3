#pragma once

#include "fight/monsters/monster.h"

/// Swoops from edge to edge.
class Bat : public Monster {
    void Frame() override { Bob(); }
};

/// Swoops to and fro.
class eagle : public Bat {
    void Started() override { TurnAtRandom(); }
};

/// Swoops for five seconds, then hangs for three.
class BigBat : public Monster {
    void Started() override { Run("MoveLoop", MoveLoop()); }
    void Frame() override {
        if (anim->Flag("Flying")) Bob();
    }
    Sequence MoveLoop();
};

/// Swoops across the arena, and waits at each edge.
class SkelGhost : public Monster {
    void Started() override { RandomDir(); }
    void Frame() override;
};

/// Dives when the hero is below it.
class Bee : public Monster {
    void Started() override;
    void Frame() override;
    void CheckNear();

    Ref<Node> target;
    bool Downing = false;
};

/// Drifts from one random point to the next.
class octopus : public Monster {
    void Frame() override;
    Vec2 TargetPos;
};
