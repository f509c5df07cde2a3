#pragma once

#include <optional>
#include <string>
#include <vector>

/// The fields of `ItemStateData` by number.
enum class Stat {
    Hp,
    Damage,
    Protect,
    CriRatio,
    CriDam,
    Dodge,
    HpRatio,
    DamageRatio,
    HeartRecover,
    HpRecover,
    AirDamage,
    GroundDamage,
    ProjectileProtect,
    DirectProtect,
    BodyDamage,
    NearDamage,
    ProjectileDamage,
    HeartReRatio,
};
inline constexpr int kStatCount = 18;

/// What an item can grant besides stats, and the debuffs that a hit can carry.
enum class BUFFTYPE {
    NULL_BUFF,
    SHIELD_CIRCLE_BUFF,
    FIRE_CIRCLE_BUFF,
    ICE_CIRCLE_BUFF,
    POISON_CIRCLE_BUFF,
    THUNDER_CIRCLE_BUFF,
    DEATH_BOOM_BUFF,
    DEATH_ICE_BUFF,
    DEATH_THUNDER_BUFF,
    DEATH_POISON_BUFF,
    DEATH_FIRE_BUFF,
    DEATH_NOVA_BUFF,
    DEATH_TURRET1_BUFF,
    DEATH_TURRET2_BUFF,
    DEATH_VAMPIRE_BUFF,
    INFINITY_BUFF,
    HEADSHOT_BUFF,
    LOWHP_DAMAGEUP_BUFF,
    LOWHP_HEARTUP_BUFF,
    RANDOM_METEO_BUFF,
    ICE_DEBUFF,
    FIRE_DEBUFF,
    POISON_DEBUFF,
    THUNDER_DEBUFF,
    LOWHP_DODGE_BUFF,
    STAR_UP_BUFF,
    LOWHP_ENEMY_HEADSHOT_BUFF,
    LOWHP_ENEMY_CRIRATIOUP_BUFF,
    LOWHP_ENEMY_DAMAGEUP_BUFF,
    LOWHP_HPRECOVERUP_BUFF,
    LOWHP_PROJECTILEPROTECTUP_BUFF,
    LOWHP_DIRECTPROTECTUP_BUFF,
    LOWHP_DODGEUP_BUFF,
    AURA_DAMAGEUP_BUFF,
    AURA_CRIRATIO_BUFF,
    AURA_ICE_BUFF,
    AURA_FIRE_BUFF,
    AURA_POISON_BUFF,
    AURA_THUNDER_BUFF,
    COIN_UP_BUFF,
};

/// One entry of a bonus table: an amount of a stat, a buff, or nothing.
struct Bonus {
    constexpr Bonus() = default;
    constexpr Bonus(Stat raised, float by) : stat(raised), amount(by) {}
    constexpr Bonus(BUFFTYPE granted) : buff(granted) {}

    Stat stat = Stat::Hp;
    float amount = 0;
    BUFFTYPE buff = BUFFTYPE::NULL_BUFF;
};

/// The sum of any number of bonuses, whether they come from a hero, food, a stage item or a relic.
class ItemStateData {
public:
    float HP = 0;                 ///< Maximum hit points, flat.
    float DAMAGE = 0;             ///< Weapon damage, flat.
    float PROTECT = 0;            ///< Armour, percent.
    float CRIRATIO = 0;           ///< Critical-hit chance, percent.
    float CRIDAM = 0;             ///< Critical-hit damage, percent.
    float DODGE = 0;              ///< Dodge chance, percent.
    float HPRATIO = 0;            ///< Maximum hit points, percent.
    float DAMAGERATIO = 0;        ///< Damage, percent.
    float HEARTRECOVER = 0;       ///< Healing of a heart dropped by a monster, flat.
    float HPRECOVER = 0;          ///< Basic recovery (healing of a recovery), flat.
    float AIRDAMAGE = 0;          ///< Extra melee damage against monsters in the air, flat.
    float GROUNDDAMAGE = 0;       ///< Extra melee damage against monsters on the ground, flat.
    float PROJECTILEPROTECT = 0;  ///< Armour against projectiles, percent.
    float DIRECTPROTECT = 0;      ///< Armour against contact, percent.
    float BODYDAMAGE = 0;         ///< Contact damage, flat.
    float NEARDAMAGE = 0;         ///< Melee weapon damage, flat.
    float PROJECTILEDAMAGE = 0;   ///< Ranged weapon damage, flat.
    float HEARTRERATIO = 0;       ///< Heart healing, percent.

    float& operator[](Stat stat);
    /// 0 for a number that is no stat.
    float operator[](Stat stat) const;

    void Add(const Bonus& bonus);
    /// A buff is listed once, where it was first added.
    void AddBuff(BUFFTYPE buff);
    bool HasBuff(BUFFTYPE buff) const;
    /// True once the buff list exists, even if it is empty.
    bool BuffNullCheck() const { return BUFFlist.has_value(); }
    std::vector<BUFFTYPE>& GetBUfflist();

    /// A line for each stat that is not 0, then one for each buff that has a description.
    std::string Text() const;

private:
    std::optional<std::vector<BUFFTYPE>> BUFFlist;
};

/// The stat's name in the player's language.
std::string StatLabel(Stat stat);
/// "%" or nothing.
std::string StatUnit(Stat stat);
/// Such as "Armor:+5%".
std::string StatText(Stat stat, float amount);
