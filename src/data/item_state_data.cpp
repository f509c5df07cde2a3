/*
 * Sums bonuses into named fields and prints the sum as text. One table ties each stat number to
 * its field, label and unit, so adding, reading and printing all go through it. Buffs are kept
 * apart in a list that does not exist until it is first needed, and whether it exists can be asked
 * from outside. Code that only reads must therefore not create it.
 */
#include "data/item_state_data.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/table.h"
#include "platform/numbers.h"
#include "text/language_mgr.h"

namespace {

using enum Stat;
using enum BUFFTYPE;

constexpr const char* kFlat = "";
constexpr const char* kPercent = "%";

struct StatRow {
    float ItemStateData::*field;
    Msg label;
    const char* unit;
};

// Rows must stand in the order of `Stat`, since the enum value is the index. A flat stat and its
// percent twin, such as `HP` and `HPRATIO`, can share a label, and then only the unit tells them
// apart.
constexpr std::array<StatRow, kStatCount> kStats{{
    {&ItemStateData::HP, Msg::MaxHealth, kFlat},
    {&ItemStateData::DAMAGE, Msg::Damage, kFlat},
    {&ItemStateData::PROTECT, Msg::Armor, kPercent},
    {&ItemStateData::CRIRATIO, Msg::CriticalRate, kPercent},
    {&ItemStateData::CRIDAM, Msg::CriticalHit, kPercent},
    {&ItemStateData::DODGE, Msg::DodgeRate, kPercent},
    {&ItemStateData::HPRATIO, Msg::MaxHealth, kPercent},
    {&ItemStateData::DAMAGERATIO, Msg::Damage, kPercent},
    {&ItemStateData::HEARTRECOVER, Msg::HeartRecovery, kFlat},
    {&ItemStateData::HPRECOVER, Msg::BasicRecovery, kFlat},
    {&ItemStateData::AIRDAMAGE, Msg::AirDamage, kFlat},
    {&ItemStateData::GROUNDDAMAGE, Msg::GroundDamage, kFlat},
    {&ItemStateData::PROJECTILEPROTECT, Msg::ProjectileArmor, kPercent},
    {&ItemStateData::DIRECTPROTECT, Msg::CrashArmor, kPercent},
    {&ItemStateData::BODYDAMAGE, Msg::CrashDamage, kFlat},
    {&ItemStateData::NEARDAMAGE, Msg::MeleeDamage, kFlat},
    {&ItemStateData::PROJECTILEDAMAGE, Msg::RangedDamage, kFlat},
    {&ItemStateData::HEARTRERATIO, Msg::HeartRecovery, kPercent},
}};

// Every stat has to appear here once, or its line is never printed. A missing entry would still
// compile: it would become 0, which is `Hp`, and list that stat twice.
constexpr std::array<Stat, kStatCount> kTextOrder{
    Damage,           Hp,          Protect,   CriDam,       CriRatio,          Dodge,         HpRatio,    DamageRatio,
    HeartRecover,     HpRecover,   AirDamage, GroundDamage, ProjectileProtect, DirectProtect, BodyDamage, NearDamage,
    ProjectileDamage, HeartReRatio};

// A buff without a row here, such as `SHIELD_CIRCLE_BUFF`, can be held but adds no line to the
// text.
constexpr std::pair<BUFFTYPE, Msg> kBuffDescriptions[] = {
    {FIRE_CIRCLE_BUFF, Msg::BuffFireCircle},
    {ICE_CIRCLE_BUFF, Msg::BuffIceCircle},
    {POISON_CIRCLE_BUFF, Msg::BuffPoisonCircle},
    {THUNDER_CIRCLE_BUFF, Msg::BuffThunderCircle},
    {DEATH_BOOM_BUFF, Msg::BuffDeathBoom},
    {DEATH_ICE_BUFF, Msg::BuffDeathIce},
    {DEATH_THUNDER_BUFF, Msg::BuffDeathThunder},
    {DEATH_POISON_BUFF, Msg::BuffDeathPoison},
    {DEATH_FIRE_BUFF, Msg::BuffDeathFire},
    {DEATH_NOVA_BUFF, Msg::BuffDeathNova},
    {DEATH_VAMPIRE_BUFF, Msg::BuffDeathVampire},
    {INFINITY_BUFF, Msg::BuffInfinity},
    {HEADSHOT_BUFF, Msg::BuffHeadshot},
    {LOWHP_DAMAGEUP_BUFF, Msg::BuffLowHpDamageUp},
    {LOWHP_HEARTUP_BUFF, Msg::BuffLowHpHeartUp},
    {LOWHP_DODGE_BUFF, Msg::BuffLowHpDodge},
    {STAR_UP_BUFF, Msg::BuffStarUp},
    {LOWHP_ENEMY_HEADSHOT_BUFF, Msg::BuffLowHpEnemyHeadshot},
    {LOWHP_ENEMY_CRIRATIOUP_BUFF, Msg::BuffLowHpEnemyCriRatioUp},
    {LOWHP_ENEMY_DAMAGEUP_BUFF, Msg::BuffLowHpEnemyDamageUp},
    {LOWHP_HPRECOVERUP_BUFF, Msg::BuffLowHpRecoverUp},
    {LOWHP_PROJECTILEPROTECTUP_BUFF, Msg::BuffLowHpProjectileProtectUp},
    {LOWHP_DIRECTPROTECTUP_BUFF, Msg::BuffLowHpDirectProtectUp},
    {LOWHP_DODGEUP_BUFF, Msg::BuffLowHpDodgeUp},
    {AURA_DAMAGEUP_BUFF, Msg::BuffAuraDamageUp},
    {AURA_CRIRATIO_BUFF, Msg::BuffAuraCriRatio},
    {COIN_UP_BUFF, Msg::BuffCoinUp},
};

const StatRow* Find(Stat stat) { return RowAt(kStats, static_cast<int>(stat)); }

}  // namespace

// It must return a reference to a real field, so a number that is no stat throws
// `std::out_of_range` here instead of reading as 0.
float& ItemStateData::operator[](Stat stat) { return this->*kStats.at(static_cast<int>(stat)).field; }

float ItemStateData::operator[](Stat stat) const {
    const StatRow* row = Find(stat);
    return row ? this->*row->field : 0;
}

// An empty bonus passes through harmlessly: it adds 0 to `Hp`, its default stat.
void ItemStateData::Add(const Bonus& bonus) {
    (*this)[bonus.stat] += bonus.amount;
    // Without this test an empty entry would create the list and put `NULL_BUFF` in it, and
    // `BuffNullCheck` would turn true.
    if (bonus.buff != NULL_BUFF) AddBuff(bonus.buff);
}

void ItemStateData::AddBuff(BUFFTYPE buff) {
    if (!HasBuff(buff)) GetBUfflist().push_back(buff);
}

// Tests for the list first, so asking never creates it.
bool ItemStateData::HasBuff(BUFFTYPE buff) const { return BUFFlist && std::ranges::count(*BUFFlist, buff) > 0; }

// Creates the list on the first call, so even a caller that only looks at it makes `BuffNullCheck`
// true from then on.
std::vector<BUFFTYPE>& ItemStateData::GetBUfflist() { return BUFFlist ? *BUFFlist : BUFFlist.emplace(); }

std::string ItemStateData::Text() const {
    std::string text;
    for (const Stat stat : kTextOrder) {
        if ((*this)[stat] != 0) text += StatText(stat, (*this)[stat]) + '\n';
    }
    // The list may not exist, and an empty optional must not be dereferenced.
    if (!BUFFlist) return text;
    // Buffs appear in the order in which they were first added, not in the order of the
    // description table.
    for (const BUFFTYPE buff : *BUFFlist) {
        for (const auto& [described, description] : kBuffDescriptions) {
            if (described == buff) text += GetMsg(description) + '\n';
        }
    }
    return text;
}

std::string StatLabel(Stat stat) {
    const StatRow* row = Find(stat);
    return row ? GetMsg(row->label) : "";
}

std::string StatUnit(Stat stat) {
    const StatRow* row = Find(stat);
    return row ? row->unit : "";
}

std::string StatText(Stat stat, float amount) { return StatLabel(stat) + ":+" + FloatText(amount) + StatUnit(stat); }
