#pragma once

#include "fight/monsters/jumpers.h"
#include "fight/monsters/walkers.h"

/// Stands at the arena's edge and spits.
class Plant : public Monster {
public:
    int BulletIndex = 1;
    /// Called by its shooting animation.
    void Shoot();

private:
    void Started() override {
        Every("ShootAnim", 0, JumpTimer, [this] { anim->Trigger("Shoot"); });
    }
    void Frame() override { Direction(); }
};

/// Wanders, and fires ahead every four seconds.
class PatrolGuy : public Monster {
    void Started() override;
    void Frame() override { Walk(); }
};

/// Wanders, jumps and throws acorns.
class Squirrel : public Alien {
    void Started() override;
};

/// Stops every five seconds to throw a fan of bombs.
class BoomMan : public Monster {
    void Started() override;
    void Frame() override {
        if (!anim->Flag("Shoot")) Fly();
    }
    Sequence Shoot();
};

/// Swoops, and lets off a ring of shots at the top of each swoop.
class Ghost : public Monster {
    void Started() override { RandomDir(); }
    void Frame() override;
    bool IsShoot = false;
};

/// Teleports, and arrives with a ring of shots.
class TeleGhost : public Lurker {
    void Started() override { Run("MoveLoop", MoveLoop()); }
    void Relocate() override;
    void Emerge() override;
};
