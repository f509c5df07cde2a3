#pragma once

#include <array>

#include "data/item_state_data.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

class Monster;

/// One running debuff, which ticks `count` times.
struct BuffDataTimer {
    BuffDataTimer(BUFFTYPE type, float period, int ticks) : bufftype(type), count(ticks), Maxtimer(period) {}

    /// Lets a frame pass; true when a tick is due.
    bool AddTimer();
    bool CountCheck() const { return count <= 0; }
    void SetCount(int ticks) { count = ticks; }

    BUFFTYPE bufftype;
    float timers = 0;
    int count;
    float Maxtimer;
};

/// How a fighter is painted: as it is, when hit, and when hit at low hit points.
class MaterialManager : public Singleton<MaterialManager> {
public:
    static constexpr int kNormal = 0, kHit = 1, kHitLow = 2;

    std::array<Material, 3> MatArray;
    Material GetMaterial(int index) const { return MatArray.at(static_cast<std::size_t>(index)); }

private:
    void Created() override { Register("MaterialManager"); }
};

class BuffObject : public Component {};

/// A fighter's hit points: turns what touches it into damage and debuffs, and pays for a monster's death.
/// It shares a node with the fighter's collider, below the fighter's root.
class Health : public Component {
public:
    using PlayerHpBar = std::function<void(float hp, float maxhp)>;

    Ref<Panel> HpBar;                    ///< Optional.
    std::vector<Ref<Node>> Imagerender;  ///< What flashes when it is hit.
    float BodyDamage = 1;
    float MaxHp = 5;
    float Hp = 0;
    bool FirstSpawn = false;
    Ref<Monster> mon;
    bool IsBoss = false;
    bool IsDie = false;
    PlayerHpBar MyCall;
    bool NoDamage = false;
    bool LowHEADCheck = false;
    bool InAir = false;
    std::vector<BuffDataTimer> BuffList;

    float GetHpRatio() const { return Hp / MaxHp; }
    void HalfCurrentHp();
    void SetHp(float hp);
    void AddHp(float addhp);
    /// Heals by a fraction of the maximum.
    void AddHpPersenct(float addhp);
    void SetBodtDamage(float data) { BodyDamage = data; }
    /// Changes the maximum, and the hit points by half as much.
    void SetMaxHpNoFull(float data);
    void SetMaxHp(float data);
    void SetBoss() { IsBoss = true; }
    void SetNoDamage() { Run("SetNoDamagef", SetNoDamagef()); }
    void SetDie();
    /// Resolves one hit, which is melee or contact if `Neartype`. True when no hit points are left.
    bool TakeDamage(float damage, bool Neartype);

    void BuffAddSetting(BUFFTYPE bufftype);
    void AddBuff(BUFFTYPE bufftype, float timer, int count);
    /// One tick of a debuff.
    void BuffEx(BUFFTYPE bufftype);
    void Recover() { Paint(MaterialManager::kNormal); }

private:
    void Created() override;
    void Enabled() override;
    void Frame() override;
    void Touched(Collider& other) override;
    void Destroyed() override;

    bool IsHero() const;
    void Changed();
    float Softened(float damage, BUFFTYPE guard) const;
    bool HurtHero(float damage, bool Neartype);
    bool Headshot();
    void HurtMonster(float damage);
    void RunDeathBuffs();
    void Drop(int combo);
    void Paint(int material);
    Sequence SetNoDamagef();
};
