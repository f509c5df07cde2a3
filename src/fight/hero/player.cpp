/*
 * Turns orders into the hero's movement and attacks, and its items into weapons and buffs. OnClick
 * only records a direction, a jump or a held attack, or starts a dash; Frame then acts on that
 * state, asking the shown weapon to attack before Move shifts the parent node. WeaponSetting and
 * BuffSetting rebuild their part from scratch, so they can be called again whenever the items
 * change.
 */
#include "fight/hero/player.h"

#include "common/sound_manager.h"
#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "engine/scene/scene.h"
#include "fight/hero/skill.h"
#include "fight/items/item_manager.h"

namespace {

constexpr double kDoubleTap = 0.3;
constexpr float kDashFactor = 3, kDashSeconds = 0.1f, kAttackingFactor = 0.5f;
constexpr float kTakeOff = 0.08f, kJumpClockRate = 0.2f, kRiseRate = 30;
constexpr float kInvulnerabilityPeriod = 10, kAuraWait = 9, kAuraOn = 2, kAuraOff = 7;

/// The aura circle that each buff shows, by its place in `CircleObj`.
constexpr BUFFTYPE kCircles[] = {BUFFTYPE::FIRE_CIRCLE_BUFF, BUFFTYPE::ICE_CIRCLE_BUFF, BUFFTYPE::POISON_CIRCLE_BUFF,
                                 BUFFTYPE::THUNDER_CIRCLE_BUFF};

}  // namespace

void Player::Created() { Register("Player"); }

void Player::Started() {
    ParTrans = node().Parent();
    if (anim) anim->SetFlag("Idle", false);
    DashTimer = RDashTimer = Clock::Now();
}

// A held attack asks again on each frame; the weapon itself refuses until it is charged.
void Player::Frame() {
    if (IsAtkKey) {
        for (const auto& skill : palyerSkill) {
            if (skill && skill->node().Shown()) skill->SkillPlay();
        }
    }

    // The keys hold the on-screen buttons, so that a key does what a finger could do just then.

    Move();
}

void Player::Move() {
    const float dt = Clock::Delta();
    // Height changes by y * 30 a second while y sinks from 0.08 by 0.2 a second: the jump peaks
    // near 0.48 after 0.4 seconds and lands after 0.8. Another jump order in mid-air does not
    // restart the clock, so it adds no height.
    if (IsJump) {
        MoveDirection.z += dt * kJumpClockRate;
        MoveDirection.y = kTakeOff - MoveDirection.z;
    }
    // At the default speed of 0.6, a dash makes 1.8 units a second, or 0.9 while attacking.
    const float pace = m_fSpeed * DashSpeed * (IsAtkKey ? kAttackingFactor : 1);
    Vec2 at = ParTrans->position + Vec2{MoveDirection.x * dt * pace, MoveDirection.y * dt * kRiseRate};
    at.x = std::clamp(at.x, GlobalData::MapMin, GlobalData::MapMax);
    // Clearing the jump's clock here gives the next jump its full take-off. IsJump is exchanged so
    // that the landing effect plays once per jump.
    if (at.y < 0) {
        MoveDirection.y = MoveDirection.z = 0;
        if (std::exchange(IsJump, false) && FloorEffect) FloorEffect->Play();
        at.y = 0;
    }
    ParTrans->position = at;
    if (anim) {
        anim->SetFlag("Walk", MoveDirection.x != 0);
        anim->SetFlag("Jump", IsJump);
    }
}

void Player::Walk(float direction) {
    MoveDirection.x = direction;
    node().scale = {direction, 1};
}

// Each direction has its own last press, so left followed quickly by right is no dash. A repeat at
// the very same clock time is not taken for a second tap.
void Player::PressDirection(float direction, double& last_press) {
    Walk(direction);
    const double now = Clock::Now();
    if (last_press == now) return;
    if (now - last_press < kDoubleTap) Run("DashTime", DashTime());
    last_press = now;
}

void Player::OnClick(Order order) {
    switch (order) {
        case Order::Left: return PressDirection(-1, DashTimer);
        case Order::Right: return PressDirection(1, RDashTimer);
        case Order::Jump:
            IsJump = true;
            SounPlay(Sfx::Button);
            return;
        case Order::Attack: IsAtkKey = true; return;
        case Order::CeaseAttack: IsAtkKey = false; return;
    }
}

Sequence Player::DashTime() {
    if (Effect) node().scene().world.Spawn(Effect, node().WorldPosition()).scale = node().scale;
    DashSpeed = kDashFactor;
    SounPlay(Sfx::Dash);
    co_await Seconds(kDashSeconds);
    DashSpeed = 1;
}

void Player::InvenActive() { ItemManager::current->SetWindowActive(); }

// Swapping needs both slots filled, and relies on WeaponSetting having left just one of the two
// shown.
void Player::ChangeItem() {
    if (!palyerSkill[0] || !palyerSkill[1]) return;
    for (const auto& skill : palyerSkill) skill->node().Show(!skill->node().Shown());
}

void Player::WeaponSetting(const std::array<Template, 2>& weaponArray) {
    ParWeapon->DestroyChildren();
    for (std::size_t slot = 0; slot < weaponArray.size(); ++slot) {
        // Cleared first, so that an empty slot does not keep the weapon it held before.
        palyerSkill[slot] = nullptr;
        if (!weaponArray[slot]) continue;
        Node& weapon = ParWeapon->Spawn(weaponArray[slot]);
        palyerSkill[slot] = weapon.GetBelow<Skill>();
        weapon.Hide();
    }
    // The first weapon held is shown, even when it sits in the second slot.
    for (const auto& skill : palyerSkill) {
        if (!skill) continue;
        skill->node().Show();
        break;
    }
}

void Player::BuffSetting(ItemStateData& data) {
    PlayerHealth->BodyDamage = PlayDataManager::current->GetTotalState(Stat::BodyDamage);
    // The loops are stopped before the flags are cleared, because an aura cancelled during its
    // active spell would otherwise leave its flag set.
    Cancel("SuperInvoke");
    Cancel("CriUpBuffLoop");
    Cancel("DamageUpBuffLoop");
    IsCriRatioUpBuff = IsDamageUpBuff = false;
    CurrentBUFFlist.clear();
    for (const auto& circle : CircleObj) {
        if (circle) circle->Hide();
    }
    for (const BUFFTYPE buff : data.GetBUfflist()) {
        if (const auto* circle = std::ranges::find(kCircles, buff); circle != std::end(kCircles)) {
            if (const auto& shown = CircleObj.at(static_cast<std::size_t>(circle - kCircles))) shown->Show();
        } else if (buff == BUFFTYPE::INFINITY_BUFF) {
            Every("SuperInvoke", kInvulnerabilityPeriod, kInvulnerabilityPeriod, [this] { SuperInvoke(); });
        } else if (buff == BUFFTYPE::AURA_DAMAGEUP_BUFF) {
            Run("DamageUpBuffLoop", AuraLoop(IsDamageUpBuff, DamUpFx));
        } else if (buff == BUFFTYPE::AURA_CRIRATIO_BUFF) {
            Run("CriUpBuffLoop", AuraLoop(IsCriRatioUpBuff, CriUpFx));
        }
        // Listed whether or not a branch above handled it, so that GetBuffCheck answers for the
        // other buffs too.
        CurrentBUFFlist.push_back(buff);
    }
}

// The flag is held by reference across the waits, so it must outlive the loop; the callers pass
// members of this player. It is on from second 9 to 11, then 18 to 20, and so on.
Sequence Player::AuraLoop(bool& on, Ref<Particles> effect) {
    co_await Seconds(kAuraWait);
    for (;;) {
        if (effect) effect->Play();
        on = true;
        co_await Seconds(kAuraOn);
        on = false;
        co_await Seconds(kAuraOff);
    }
}

void Player::SuperInvoke() {
    if (SuperFx) SuperFx->Play();
    PlayerHealth->SetNoDamage();
}

bool Player::GetBuffCheck(BUFFTYPE type) const {
    return std::ranges::find(CurrentBUFFlist, type) != CurrentBUFFlist.end();
}
