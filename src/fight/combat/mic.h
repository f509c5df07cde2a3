#pragma once

#include "data/item_state_data.h"
#include "engine/scene/node.h"

/// What a projectile does to those it hits. It sits on a child of the projectile's root.
class Mic : public Component {
public:
    float Damage = 0;
    int DestroyCount = 1;  ///< Hits left.
    Template DeathFx;      ///< Optional.
    BUFFTYPE BuffType = BUFFTYPE::NULL_BUFF;

    /// Spends one hit; the last ends the projectile.
    void CountDown();
    void SetOneCount() { DestroyCount = 1; }

    void SetDamage(float damage) { Damage = damage; }
    float GetDamage() const { return Damage; }
    void SetDamageType(BUFFTYPE type) { BuffType = type; }
    BUFFTYPE GetDamageType() const { return BuffType; }
};

/// A bomb, which hands its damage on to an explosion.
class ColCreateMic : public Mic {
public:
    Template CreatePrefab;
    void OnBoom();

private:
    void Touched(Collider& other) override;
    bool gone_ = false;
};

/// An explosion, which lasts as long as its animation.
class ExplodeMic : public Mic {
public:
    void DestroyObj() { node().Parent()->Destroy(); }
};

class ExplodeBoom : public Component {};
