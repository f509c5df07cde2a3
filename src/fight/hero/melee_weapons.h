#pragma once

#include "engine/animation/animator.h"
#include "fight/hero/skill.h"

/// A weapon that hits what is in its box, with a blade and a slash to show for it.
class MeleeSkill : public Skill {
public:
    Ref<Animator> WeaponAnim, SlashAnim;

protected:
    void Shoot() override { Attack(); }
    void Attack();
    Sequence DoubleShoot();

private:
    /// Steps through the slashes 1, 2, 3, 2, 3 and so on.
    virtual void ShowSlash();
};

/// One slash.
class SwordSkill : public MeleeSkill {};

/// Two slashes in quick succession.
class DoubleSwordSkill : public MeleeSkill {
    void Shoot() override { Run("DoubleShoot", DoubleShoot()); }
};

/// One thrust, or two.
class SpearSkill : public MeleeSkill {
public:
    bool DoubleAtk = false;

private:
    void Shoot() override { DoubleAtk ? Run("DoubleShoot", DoubleShoot()) : Attack(); }
    void ShowSlash() override { SlashAnim->Trigger("atk"); }
};

/// Lingers, and hits what stands in its box once a pulse.
class StayWeapon : public Skill {
public:
    Ref<Node> ParticleObj;
    int ShootCount = 2;

private:
    void Enabled() override;
    void Shoot() override;
    Sequence SkillStayBox();
};
