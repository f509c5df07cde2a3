/*
 * Charges a weapon over time and spends the charge on an attack. Frame fills SP, SkillPlay spends
 * it and calls the subclass's Shoot, which may use GetDamage or SkillBox.
 */
#include "fight/hero/skill.h"

#include "common/sound_manager.h"
#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "fight/hud/fight_ui_manager.h"
#include "platform/numbers.h"

// The weapon table replaces the damage and charge defaults, and a new weapon starts uncharged.
void Skill::Created() {
    SP = 0;
    const WeaponInfo info = GameDataManager::GetWeaponDamage(WeaponIndex);
    MinDamage = info.MinDamage;
    MaxDamage = info.MaxDamage;
    MaxSP = info.MaxSp;
}

void Skill::Enabled() {
    if (FightUIManager::current) FightUIManager::current->PlayerSkill = *this;
}

// A weapon put away in mid-swing must not leave its hit box on.
void Skill::Disabled() {
    if (SkillObject) SkillObject->Enable(false);
}

// The cap keeps a long wait from storing up more than one attack.
void Skill::Frame() { SP = std::min(MaxSP, SP + Clock::Delta()); }

void Skill::SkillPlay() {
    if (SP < MaxSP) return;
    SP -= MaxSP;
    Shoot();
}

float Skill::GetDamage() const {
    const float roll = Random::Float(MinDamage, MaxDamage) * PlayDataManager::current->GetTotalState(Stat::Damage);
    // A roll of 2.5 with a damage state of 1.5 gives 3.75, dealt as 4.
    return static_cast<float>(RoundToInt(roll));
}

Sequence Skill::SkillBox() {
    SounPlay(Sfx::Swing);
    SkillObject->Enable(true);
    co_await NextPhysicsStep();
    SkillObject->Enable(false);
}
