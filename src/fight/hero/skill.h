#pragma once

#include "data/item_state_data.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"

/// A hero's weapon: charges while it is shown, and attacks when it is full and asked to.
class Skill : public Component {
public:
    Ref<Collider> SkillObject;  ///< The melee hit box, which is off except during a swing.
    int WeaponIndex = 0;
    BUFFTYPE BuffType = BUFFTYPE::NULL_BUFF;
    float MinDamage = 0, MaxDamage = 1;
    float MaxSP = 0.3f;  ///< Seconds to charge one attack.
    float SP = 0;

    void SkillPlay();
    /// How full the gauge is, from 0 to 1.
    float CheckAble() const { return SP >= MaxSP ? 1 : SP / MaxSP; }
    /// Rolls the damage of one hit.
    float GetDamage() const;

    BUFFTYPE GetDamageType() const { return BuffType; }
    float GetMaxSp() const { return MaxSP; }
    float GetSp() const { return SP; }

protected:
    void Enabled() override;
    void Frame() override;
    virtual void Shoot() {}
    /// Hits once whatever is in the hit box.
    Sequence SkillBox();

private:
    void Created() override;
    void Disabled() override;
};
