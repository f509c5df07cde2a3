#include "fight/combat/health.h"

#include "data/global_data.h"
#include "fight/combat/layers.h"
#include "fight/hud/fight_ui_manager.h"

void Health::Created() {}
void Health::Enabled() {}
void Health::Frame() {}
void Health::Touched(Collider& /*other*/) {}
void Health::Destroyed() {}

bool Health::IsHero() const { return node().tag == tags::kHero; }

void Health::SetMaxHp(float data) { MaxHp = Hp = data; }

void Health::SetHp(float hp) {
    Hp = std::clamp(hp, 0.f, MaxHp);
    if (MyCall) MyCall(Hp, MaxHp);
}

void Health::AddHp(float addhp) { SetHp(Hp + addhp); }
void Health::AddHpPersenct(float addhp) { AddHp(MaxHp * addhp); }
void Health::HalfCurrentHp() { SetHp(Hp / 2); }

bool Health::TakeDamage(float damage, bool /*Neartype*/) {
    if (IsDie || NoDamage) return false;
    SetHp(Hp - damage);
    if (Hp <= 0) SetDie();
    return IsDie;
}

void Health::SetDie() {
    if (std::exchange(IsDie, true) || IsHero()) return;
    --GlobalData::MonsterCount;
    ++GlobalData::MonsterKillCount;
    node().Parent()->Destroy();
    FightUIManager::current->Refresh();
}

Sequence Health::SetNoDamagef() {
    NoDamage = true;
    co_await Seconds(2);
    NoDamage = false;
}

void Health::SetMaxHpNoFull(float data) {
    Hp += (data - MaxHp) / 2;
    MaxHp = data;
    SetHp(Hp);
}
