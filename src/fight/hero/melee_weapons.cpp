/*
 * Turns a weapon's Shoot into timed openings of its hit box. MeleeSkill swings through Attack,
 * once or twice, while StayWeapon pulses the box itself.
 */
#include "fight/hero/melee_weapons.h"

#include "common/sound_manager.h"

namespace {
constexpr float kSecondStrike = 0.2f, kPulse = 0.2f;
}  // namespace

void MeleeSkill::Attack() {
    WeaponAnim->Trigger("atk");
    ShowSlash();
    Run("SkillBox", SkillBox());
}

void MeleeSkill::ShowSlash() {
    const int now = SlashAnim->Int("atk");
    SlashAnim->SetInt("atk", now == 0 ? 1 : now == 1 ? 2 : now == 2 ? 3 : now == 3 ? 2 : now);
}

Sequence MeleeSkill::DoubleShoot() {
    Attack();
    co_await Seconds(kSecondStrike);
    Attack();
}

void StayWeapon::Enabled() {
    Skill::Enabled();
    ParticleObj->Hide();
}

// An earlier linger may be cut off in mid-pulse with the box still on, so it is switched off
// before the new one starts.
void StayWeapon::Shoot() {
    Cancel("SkillStayBox");
    SkillObject->Enable(false);
    Run("SkillStayBox", SkillStayBox());
}

Sequence StayWeapon::SkillStayBox() {
    ParticleObj->Show();
    SounPlay(Sfx::Swing);
    // Each pulse switches the box off and on again; two pulses linger for 0.4 seconds.
    for (int pulse = 0; pulse < ShootCount; ++pulse) {
        SkillObject->Enable(true);
        co_await Seconds(kPulse);
        SkillObject->Enable(false);
    }
    ParticleObj->Hide();
}
