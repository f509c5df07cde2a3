#pragma once

#include "engine/scene/node.h"

/// Flies a projectile along its own x axis. It sits beside the projectile's `Mic`.
class Bullet : public Component {
public:
    float DestroyTime = 0;  ///< Seconds to live, or 0 for no limit.
    float Speed = 1;
    float GravitySpeed = 0;

    void Moving();
    void MovingGravity(float timer);
    /// True outside the arena.
    bool CheckWall() const;
    void WallDestroy();

    void SetSpeed(float speed) { Speed = speed; }
    void AddSpeed(float speed) { Speed += speed; }
    void SetSpeedInverse() { Speed = -Speed; }
    void SetDestroyTime(float seconds) { DestroyTime = seconds; }
    void SetGravity(float gravity) { GravitySpeed = gravity; }

protected:
    /// Falls ever faster.
    void Fall();
    float tiemr = 0;

private:
    void Started() override;
};

/// Flies straight.
class straightMic : public Bullet {
    void Frame() override;
};

/// Flies in an arc.
class straightMicGravity : public Bullet {
    void Frame() override;
};

/// Flies in an arc, and lies where it lands until its fuse has burnt down.
class straightMicGravityTimer : public Bullet {
    void Enabled() override;
    void Frame() override;
    void DelayEvent();
};

/// Slows, turns, and comes back ever faster.
class Boomerang : public Bullet {
    void Frame() override;
    bool RecoverCheck = false;
};
