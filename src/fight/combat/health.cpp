/*
 * Resolves hits on the hero and on monsters. `Touched` sorts a contact by its tag and layer, and
 * `TakeDamage` then branches: the hero may dodge and is shielded by protection, while a monster
 * may fall to a headshot or take damage raised by the hero's buffs. Debuffs wait in `BuffList`,
 * and `Frame` feeds their ticks back through `TakeDamage`. A monster's death destroys its parent
 * node and sets off the hero's death buffs at once; the counts, combo and drop follow in
 * `Destroyed`, which relies on `IsDie` and `Hp` having been set before.
 */
#include "fight/combat/health.h"

#include <algorithm>

#include "common/sound_manager.h"
#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/layers.h"
#include "fight/combat/mic.h"
#include "fight/hero/player.h"
#include "fight/hero/skill.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"

namespace {

using enum BUFFTYPE;

float Total(Stat stat) { return PlayDataManager::current->GetTotalState(stat); }
bool HeroHas(BUFFTYPE buff) { return Player::current && Player::current->GetBuffCheck(buff); }
// Without a hero this is 1, full health, so the bonuses that grow as the hero weakens come to
// nothing.
float HeroRatio() { return Player::current ? Player::current->PlayerHpRatio() : 1; }
bool Roll(int chance) { return Random::Int(0, 100) < chance; }

constexpr float kLowHero = 0.2f, kLowMonster = 0.3f, kLowGuard = 0.85f;
constexpr int kMaxDodge = 70, kMaxCritical = 85;
constexpr float kDodgeShare = 0.75f, kDespairDodge = 15;
constexpr int kCornerDodge = 7, kHeadshotChance = 12, kLowHeadshotSides = 2;
constexpr int kCriticalBonus = 15, kCriticalAura = 40;
// Both are added to the damage multiplier, not multiplied into it.
constexpr float kLowDamageBonus = 1.5f, kDamageAura = 1.5f;
/// A critical hit multiplies by this, and by a share of the critical damage.
constexpr float kCriticalBase = 1.4f, kCriticalShare = 0.008f;
constexpr float kCoinBonus = 1.1f, kDespairHeart = 0.4f;
constexpr float kFlashSeconds = 0.15f, kInvulnerableSeconds = 2;

/// A debuff's tick: a share of the hero's damage, and the effect that shows it.
struct Tick {
    BUFFTYPE debuff;
    float factor;
    int effect;
};
constexpr Tick kTicks[] = {
    {ICE_DEBUFF, 0.05f, 3}, {FIRE_DEBUFF, 0.1f, 1}, {POISON_DEBUFF, 0.06f, 2}, {THUNDER_DEBUFF, 0.1f, 4}};

/// How a debuff carried by a hit keeps ticking.
struct Timing {
    BUFFTYPE debuff;
    float period;
    int ticks;
};
// Thunder is missing because it strikes at once and never enters `BuffList`. Before multipliers, a
// full burn deals 4 x 0.1 = 40% of the hero's damage, and a full poisoning 6 x 0.06 = 36%.
constexpr Timing kTimings[] = {{ICE_DEBUFF, 0.5f, 1}, {FIRE_DEBUFF, 0.5f, 4}, {POISON_DEBUFF, 1, 6}};
constexpr float kThunderReach = 0.5f;
constexpr int kThunderTargets = 3;

/// The blasts that a monster's death sets off, by the hero's buff.
struct DeathBlast {
    BUFFTYPE buff;
    int projectile;
    float damage_share;  ///< Of the hero's damage; 0 deals the blast's flat 1.
};
constexpr DeathBlast kDeathBlasts[] = {{DEATH_BOOM_BUFF, 8, 0.1f},
                                       {DEATH_ICE_BUFF, 9, 0},
                                       {DEATH_THUNDER_BUFF, 10, 0},
                                       {DEATH_FIRE_BUFF, 11, 0},
                                       {DEATH_POISON_BUFF, 12, 0}};
constexpr int kNovaShot = 0;
constexpr float kNovaShare = 0.05f, kNovaSpeed = 2, kVampireShare = 0.015f;

constexpr int kDeathPuff = 0;
constexpr int kDropBase = 40, kDropKinds = 6;
constexpr int kStarDrop = 0, kCoinDrop = 2, kHeartDrop = 3;
constexpr int kCoinBase = 5, kStars = 5;

}  // namespace

bool BuffDataTimer::AddTimer() {
    timers -= Clock::Delta();
    if (timers > 0) return false;
    // The timer starts at 0, so the first tick falls on the first frame: fire ticks at about 0,
    // 0.5, 1 and 1.5 seconds. Resetting rather than adding the period gives at most one tick a
    // frame, however long the frame was.
    timers = Maxtimer;
    --count;
    return true;
}

void Health::Created() {
    if (auto* spawn = node().Parent() ? node().Parent()->Get<EnemySpawn>() : nullptr) mon = spawn->Mon;
}

void Health::Enabled() {
    // Only the first enabling fills the hit points; a fighter switched off and on again keeps what
    // it had.
    if (std::exchange(FirstSpawn, true)) return;
    Hp = MaxHp;
    if (HpBar) HpBar->fill = 1;
}

bool Health::IsHero() const { return node().tag == tags::kHero; }

void Health::Changed() {
    if (HpBar) HpBar->fill = std::clamp(Hp / MaxHp, 0.f, 1.f);
    if (MyCall) MyCall(Hp, MaxHp);
}

void Health::HalfCurrentHp() {
    Hp *= 0.5f;
    if (MyCall) MyCall(Hp, MaxHp);
}

void Health::SetHp(float hp) {
    Hp = hp;
    Changed();
}

void Health::AddHp(float addhp) {
    Hp = std::min(MaxHp, Hp + addhp);
    Changed();
    // A listener in `MyCall` is what marks the hit points as the ones to save.
    if (MyCall) PlayDataManager::current->SavePlayInfo(Hp);
}

void Health::AddHpPersenct(float addhp) {
    const float gain = MaxHp * addhp;
    Hp += gain;
    if (Hp > MaxHp) {
        Hp = MaxHp;
    } else {
        // The text appears only if the whole gain fits. With a maximum of 200, a gain of 0.015
        // shows "HP +3" at 150, but nothing at 199, where it is cut to 1.
        StageManager::current->CreateDamageText("HP +" + std::to_string(RoundToInt(gain)), node(), colors::kRed);
    }
    Changed();
    if (MyCall) PlayDataManager::current->SavePlayInfo(Hp);
}

void Health::SetMaxHpNoFull(float data) {
    // This needs the old maximum, so it must come before the assignment below. Going from 100 to
    // 140 at 50 hit points gives 70; going from 100 to 60 at 90 gives 60, the new cap.
    Hp = std::min(data, Hp + (data - MaxHp) * 0.5f);
    MaxHp = data;
    Changed();
    // The hero's, so that a run left after a change of the maximum resumes with the hit points it made.
    if (MyCall) PlayDataManager::current->SavePlayInfo(Hp);
}

void Health::SetMaxHp(float data) {
    MaxHp = Hp = data;
    if (HpBar) HpBar->fill = 1;
    if (MyCall) MyCall(Hp, MaxHp);
}

void Health::SetDie() {
    if (Hp > 0) return;
    IsDie = true;
    Hp = 0;
}

// The result of `TakeDamage` is ignored, so a hit that was dodged or met an invulnerable hero
// still flashes the fighter and uses up one of the shot's hits. A pickup, a shot without a `Mic`
// and a body without `Health` return before the flash.
void Health::Touched(Collider& other) {
    const Node& col = other.node();
    const bool hero_side = col.layer == layers::kHeroAttack;
    if (col.tag == tags::kPickup) return;
    if (col.tag == tags::kMelee) {
        if (const Skill* skill = col.GetAbove<Skill>()) {
            if (hero_side) {
                const Stat height = InAir ? Stat::AirDamage : Stat::GroundDamage;
                TakeDamage(skill->GetDamage() + Total(Stat::NearDamage) + Total(height), true);
                BuffAddSetting(skill->BuffType);
            } else {
                TakeDamage(Softened(skill->GetDamage(), LOWHP_DIRECTPROTECTUP_BUFF), true);
            }
        }
    } else if (col.tag == tags::kShot) {
        Mic* mic = col.Get<Mic>();
        if (!mic) return;
        if (hero_side) {
            TakeDamage(mic->Damage + Total(Stat::ProjectileDamage), false);
            BuffAddSetting(mic->BuffType);
        } else {
            TakeDamage(Softened(mic->Damage, LOWHP_PROJECTILEPROTECTUP_BUFF), false);
        }
        // This comes last because the final count ends the projectile, whose damage and debuff are
        // read above.
        mic->CountDown();
    } else if (col.tag == tags::kAura) {
        if (const Mic* mic = col.Get<Mic>(); mic && hero_side) BuffAddSetting(mic->BuffType);
    } else {
        const Health* body = col.Get<Health>();
        if (!body) return;
        TakeDamage(body->BodyDamage, true);
    }
    const float fill = HpBar ? HpBar->fill : GetHpRatio();
    Paint(fill <= kLowMonster ? MaterialManager::kHitLow : MaterialManager::kHit);
    After("Recover", kFlashSeconds, [this] { Recover(); });
}

float Health::Softened(float damage, BUFFTYPE guard) const {
    // The ratio is this fighter's own, before the hit. At a fifth of the maximum or less, a hit of
    // 40 becomes 34.
    return HeroHas(guard) && GetHpRatio() <= kLowHero ? damage * kLowGuard : damage;
}

bool Health::TakeDamage(float damage, bool Neartype) {
    // A fighter already at 0 has had its death handled; another hit must not handle it again.
    if (Hp <= 0) return true;
    if (IsHero()) return HurtHero(damage, Neartype);
    // A headshot replaces the normal damage, and bosses are exempt. Debuff ticks come through here
    // too, so a tick can also set one off.
    if (!IsBoss && Headshot()) {
        SounPlay(Sfx::MonsterHit);
    } else {
        HurtMonster(damage);
    }
    if (Hp <= 0) {
        // `Destroyed` pays for the kill only if it finds these two set, so they must precede the
        // parent's `Destroy`. The clamp also keeps overkill out of the bar and the listener.
        IsDie = true;
        Hp = 0;
    }
    Changed();
    if (Hp > 0) return false;
    node().Parent()->Destroy();
    // The death buffs still use this node's place, so `Destroy` has to leave the node usable until
    // this call is over.
    RunDeathBuffs();
    return true;
}

bool Health::HurtHero(float damage, bool Neartype) {
    if (NoDamage) return false;
    const float ratio = HeroRatio();
    // With a dodge stat of 40 and the hero at a fifth of the maximum, the parts are 30, 12 and 7
    // if both buffs are held: a chance of 49, below the cap of 70.
    int dodge = RoundToInt(Total(Stat::Dodge) * kDodgeShare);
    if (HeroHas(LOWHP_DODGE_BUFF)) dodge += RoundToInt((1 - ratio) * kDespairDodge);
    if (ratio <= kLowHero && HeroHas(LOWHP_DODGEUP_BUFF)) dodge += kCornerDodge;
    if (Roll(std::min(dodge, kMaxDodge))) {
        StageManager::current->CreateDamageText(GetMsg(Msg::Dodge), node(), colors::kCyan);
        return false;
    }
    SounPlay(Sfx::HeroHit);
    const Stat guard = Neartype ? Stat::DirectProtect : Stat::ProjectileProtect;
    // Protection divides rather than subtracts, so it never quite cancels a hit: 50 general and 50
    // matching protection turn 40 damage into 100 / 200 * 40 = 20.
    const float taken = 100 / (Total(Stat::Protect) + 100 + Total(guard)) * damage;
    Hp = std::max(0.f, Hp - taken);
    StageManager::current->CreateDamageText(std::to_string(RoundToInt(taken)), node(), colors::kRed);
    PlayDataManager::current->SavePlayInfo(Hp);
    Changed();
    // The hero is neither destroyed nor marked `IsDie` here; the death shows in this result and in
    // the 0 passed to `MyCall`.
    return Hp <= 0;
}

bool Health::Headshot() {
    bool struck = false;
    // Only a monster at full hit points qualifies, so this chance belongs to the opening hit.
    if (Hp >= MaxHp && HeroHas(HEADSHOT_BUFF) && Random::Int(0, 100) <= kHeadshotChance) {
        StageManager::current->CreateDamageText(GetMsg(Msg::Headshot), node(), colors::kRed);
        Hp = 0;
        struck = true;
    }
    if (!LowHEADCheck && HeroHas(LOWHP_ENEMY_HEADSHOT_BUFF) && GetHpRatio() <= kLowMonster) {
        // Set before the roll, so a monster gets one such roll and a failed one isn't repeated on
        // the next hit.
        LowHEADCheck = true;
        if (Random::Int(0, kLowHeadshotSides) == 0) {
            StageManager::current->CreateDamageText(GetMsg(Msg::Headshot), node(), colors::kRed);
            Hp = 0;
            struck = true;
        }
    }
    return struck;
}

void Health::HurtMonster(float damage) {
    // Bonuses add up before they multiply the damage. With the hero at 0.4 the multiplier is 1.6;
    // a weak monster makes it 3.1 and the aura 4.6, so a hit of 10 deals 46.
    float multiplier = HeroHas(LOWHP_DAMAGEUP_BUFF) ? (1 - HeroRatio()) + 1 : 1;
    int critical = RoundToInt(Total(Stat::CriRatio));
    if (!IsBoss && GetHpRatio() <= kLowMonster) {
        if (HeroHas(LOWHP_ENEMY_CRIRATIOUP_BUFF)) critical += kCriticalBonus;
        if (HeroHas(LOWHP_ENEMY_DAMAGEUP_BUFF)) multiplier += kLowDamageBonus;
    }
    if (Player::current && Player::current->IsDamageUpBuff) multiplier += kDamageAura;
    if (Player::current && Player::current->IsCriRatioUpBuff) critical += kCriticalAura;
    float dealt = multiplier * damage;
    if (Roll(std::min(critical, kMaxCritical))) {
        // Critical damage of 50 gives a factor of 50 * 0.008 + 1.4 = 1.8.
        dealt *= Total(Stat::CriDam) * kCriticalShare + kCriticalBase;
        StageManager::current->CreateDamageText(std::to_string(RoundToInt(dealt)), node(), colors::kGreen);
    } else {
        StageManager::current->CreateDamageText(std::to_string(RoundToInt(dealt)), node());
    }
    Hp -= dealt;
    SounPlay(Sfx::MonsterHit);
}

void Health::RunDeathBuffs() {
    if (!Player::current) return;
    EffectManager& effects = *EffectManager::current;
    for (const BUFFTYPE buff : Player::current->CurrentBUFFlist) {
        if (const auto* blast = std::ranges::find(kDeathBlasts, buff, &DeathBlast::buff);
            blast != std::end(kDeathBlasts)) {
            const float damage = blast->damage_share > 0 ? Total(Stat::Damage) * blast->damage_share : 1;
            // `NULL_BUFF` keeps the debuff set in the blast's template, which matters most for the
            // blasts that deal only 1.
            effects.CreateMicBoom(node(), blast->projectile, damage, NULL_BUFF);
        } else if (buff == DEATH_NOVA_BUFF) {
            for (const bool back : {false, true}) {
                effects.CreateMic(node(), kNovaShot, {0, back}, layers::kHeroAttack, kNovaSpeed,
                                  Total(Stat::Damage) * kNovaShare, NULL_BUFF);
            }
        } else if (buff == DEATH_VAMPIRE_BUFF) {
            FightUIManager::current->AddHpPersenct(kVampireShare);
        }
    }
}

void Health::Destroyed() {
    // Pays only for a monster killed by damage. One removed while the scene unloads, or cleared
    // away with hit points left, gives no count, combo or drop.
    if (node().scene().Unloading() || !IsDie || node().layer != layers::kMonster || Hp > 0) return;
    --GlobalData::MonsterCount;
    ++GlobalData::MonsterKillCount;
    PlayDataManager::current->SaveMonsterKillCount();
    const int combo = ComboManager::current->AddCombo();
    const bool right_of_hero = StageManager::current->GetFxDir(node().WorldPosition().x) > 0;
    EffectManager::current->CreateFx(node(), kDeathPuff, {0, !right_of_hero});
    Drop(combo);
    FightUIManager::current->Refresh();
}

void Health::Drop(int combo) {
    // The combo adds directly to the base chance of 40, so a combo of 10 makes it 50.
    if (!Roll(combo + kDropBase)) return;
    PlayDataManager& data = *PlayDataManager::current;
    const int kind = Random::Int(0, kDropKinds);
    // 0 and 1 give coins, 2 a heart, and anything higher stars.
    if (kind <= 1) {
        const int coins = data.GetStageLevel() + kCoinBase;
        StageManager::current->CreateEatItem(node(), kCoinDrop,
                                             HeroHas(COIN_UP_BUFF) ? RoundToInt(coins * kCoinBonus) : coins);
    } else if (kind == 2) {
        const float recover = Total(Stat::HeartRecover);
        float heal = recover + recover * Total(Stat::HeartReRatio) * 0.01f;
        // With 20 recovery and a 50% bonus the heart heals 30; a hero at half health who holds the
        // buff gets 30 * 0.5 * 0.4 = 6 more.
        if (HeroHas(LOWHP_HEARTUP_BUFF)) heal += heal * (1 - HeroRatio()) * kDespairHeart;
        StageManager::current->CreateEatItem(node(), kHeartDrop, RoundToInt(heal));
    } else {
        StageManager::current->CreateEatItem(node(), kStarDrop, HeroHas(STAR_UP_BUFF) ? kStars + 1 : kStars);
    }
}

void Health::Paint(int material) {
    const Material look = MaterialManager::current->GetMaterial(material);
    for (const auto& part : Imagerender) {
        if (part) part->material = look;
    }
}

// `NULL_BUFF` matches neither branch, so a plain hit adds nothing.
void Health::BuffAddSetting(BUFFTYPE bufftype) {
    if (const auto* timing = std::ranges::find(kTimings, bufftype, &Timing::debuff); timing != std::end(kTimings)) {
        AddBuff(bufftype, timing->period, timing->ticks);
        if (bufftype == ICE_DEBUFF && mon) mon->Run("ICE", mon->ICE());
    } else if (bufftype == THUNDER_DEBUFF) {
        for (const auto& near :
             StageManager::current->FindMonster(node().WorldPosition(), kThunderReach, kThunderTargets)) {
            if (near) near->BuffEx(THUNDER_DEBUFF);
        }
    }
}

void Health::AddBuff(BUFFTYPE bufftype, float timer, int count) {
    const auto running = std::ranges::find(BuffList, bufftype, &BuffDataTimer::bufftype);
    if (running != BuffList.end()) {
        // Only the count is renewed. The running timer stays, so rapid hits prolong a debuff
        // without making it tick faster.
        running->count = count;
    } else {
        BuffList.emplace_back(bufftype, timer, count);
    }
}

void Health::BuffEx(BUFFTYPE bufftype) {
    const auto* tick = std::ranges::find(kTicks, bufftype, &Tick::debuff);
    if (tick == std::end(kTicks)) return;
    TakeDamage(Total(Stat::Damage) * tick->factor, true);
    EffectManager::current->CreateFx(node(), tick->effect, node().WorldRotation());
}

void Health::Frame() {
    for (BuffDataTimer& timer : BuffList) {
        // `BuffEx` must not add to this fighter's `BuffList`: growing the vector would invalidate
        // the reference that this loop holds. Spent entries are likewise erased only after the
        // loop.
        if (timer.AddTimer()) BuffEx(timer.bufftype);
    }
    std::erase_if(BuffList, [](const BuffDataTimer& timer) { return timer.CountCheck(); });
}

Sequence Health::SetNoDamagef() {
    // While this is set, `HurtHero` returns before the dodge roll. Monsters don't check it.
    NoDamage = true;
    co_await Seconds(kInvulnerableSeconds);
    NoDamage = false;
}
