#pragma once

#include "engine/animation/animator.h"
#include "engine/graphics/particles.h"
#include "fight/hero/skill.h"

/// A weapon that launches projectiles the way the hero faces.
class RangedSkill : public Skill {
public:
    Ref<Particles> particle;  ///< Optional.
    bool IsMoveDir = true;    ///< Facing right.
    float Angle = 10;         ///< The spread, to either side.
    int Bulletindex = 0;
    Ref<Node> Muzzle;          ///< Where shots leave; the weapon's own node when empty.
    Ref<Animator> WeaponAnim;  ///< Optional: its "atk" plays with each flash, as a recoil or a throw.

protected:
    static constexpr float kShotSpeed = 3;

    void Enabled() override;
    void Frame() override;
    void Flash();
    Rotation Aim(float base_angle) const;
    void Fire(float base_angle, BUFFTYPE debuff, float shot_speed = kShotSpeed);

private:
    void Face();
};

/// One shot.
class Gun : public RangedSkill {
public:
    float speed = kShotSpeed;

private:
    void Shoot() override;
};

/// A gun whose attack is a series of shots.
class VolleyGun : public RangedSkill {
public:
    int ShootCount = 2;

private:
    void Shoot() override { Run("DoubleShoot", DoubleShoot()); }
    virtual Sequence DoubleShoot() = 0;
};

/// Evenly paced shots straight ahead.
class DoubleGun : public VolleyGun {
    Sequence DoubleShoot() override;
};

/// A fan that starts low and rises.
class OverGun : public VolleyGun {
    Sequence DoubleShoot() override;
};

/// A dense spray.
class ShootGun : public VolleyGun {
public:
    float AddAngle = 0;

private:
    Sequence DoubleShoot() override;
};

/// Throws one object from each launch point, which is hidden until the weapon has charged again, so that the points
/// double as ready markers, also when the weapon is taken out again.
class ThrowSkill : public RangedSkill {
public:
    Picture ThrowImage;
    float Speed = kShotSpeed;
    std::vector<Ref<Node>> SpawnPos;
    float Gravitypower = 0;
    float Destroytiemr = 0.3f;

private:
    void Enabled() override;
    void Frame() override;
    void Shoot() override;
};
