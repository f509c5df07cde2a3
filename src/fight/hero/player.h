#pragma once

#include <array>

#include "engine/animation/animator.h"
#include "engine/graphics/particles.h"
#include "engine/scene/clock.h"
#include "fight/combat/health.h"

class Skill;

/// The hero: walks, jumps and dashes, holds two weapons, and keeps the buffs of its items.
/// Its node's horizontal scale is its facing, and its parent is what moves.
class Player : public Singleton<Player> {
public:
    enum class Order { Left, Right, Jump, Attack, CeaseAttack };

    float m_fSpeed = 0.6f;
    struct {
        float x = 0;  ///< -1, 0 or 1.
        float y = 0;  ///< The jump's speed factor.
        float z = 0;  ///< The jump's clock.
    } MoveDirection;
    bool IsJump = false;
    Ref<Node> ParTrans;
    Ref<Animator> anim;
    Ref<Node> ParWeapon;  ///< A child of this node, at the hero's feet.
    Ref<Node> Hand;       ///< The figure's grip.
    std::array<Ref<Skill>, 2> palyerSkill;
    Ref<Health> PlayerHealth;
    Ref<Particles> SuperFx, DamUpFx, CriUpFx;
    std::array<Ref<Node>, 4> CircleObj;  ///< Fire, ice, poison, thunder.
    std::vector<BUFFTYPE> CurrentBUFFlist;
    bool IsDamageUpBuff = false, IsCriRatioUpBuff = false;
    bool IsAtkKey = false;
    float DashSpeed = 1;
    double DashTimer = 0, RDashTimer = 0;
    Template Effect;
    Ref<Particles> FloorEffect;

    void OnClick(Order order);
    /// Walks and faces one way, -1 or 1, with no thought of a dash.
    void Walk(float direction);
    void StopMove() { MoveDirection.x = 0; }
    void InvenActive();
    void ChangeItem();
    /// An empty template is an empty slot.
    void WeaponSetting(const std::array<Template, 2>& weaponArray);
    void BuffSetting(ItemStateData& data);
    void SuperInvoke();

    float PlayerHpRatio() const { return PlayerHealth->GetHpRatio(); }
    bool GetBuffCheck(BUFFTYPE type) const;
    const std::vector<BUFFTYPE>& GetBufflist() const { return CurrentBUFFlist; }

private:
    void Created() override;
    void Started() override;
    void Frame() override;

    void Move();
    void PressDirection(float direction, double& last_press);
    Sequence DashTime();
    Sequence AuraLoop(bool& on, Ref<Particles> effect);
};

class FloorEffect : public Component {};
