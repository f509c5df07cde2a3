#include "data/game_data_manager.h"
#include "data/play_data_manager.h"
#include "platform/numbers.h"

namespace {

/// What every hero has before any bonus.
float Innate(Stat stat) {
    switch (stat) {
        case Stat::Hp: return 50;
        case Stat::Damage: return 100;
        case Stat::HpRecover: return 50;
        case Stat::BodyDamage: return 1;
        default: return 0;
    }
}

float Rounded(float value) { return static_cast<float>(RoundToInt(value)); }
float RaisedBy(float percent, float flat) { return Rounded(flat + flat * (percent * 0.01f)); }

struct Food {
    int kind;
    Stat stat;
    float per_serving;
};

// Food 0 only heals, and food 1 adds a share of the hit points (see GetTotalState).
constexpr int kHpFood = 1;
constexpr float kHpFoodShare = 0.2f;
constexpr Food kFlatFoods[] = {
    {2, Stat::Damage, 15}, {3, Stat::CriDam, 4}, {4, Stat::CriRatio, 3}, {5, Stat::Protect, 5}, {6, Stat::Dodge, 3},
};

/// Which of a hero's level bonuses count while another hero is in use.
constexpr bool kSharedBonus[kHeroBonusCount] = {true, false, true, false};

}  // namespace

float PlayDataManager::GetTotalState(Stat stat) const {
    float total = SkinItemState[stat] + Innate(stat) + UpgradeItemState[stat] + EquipItemState[stat];
    if (const auto type = GameDataManager::StatLevelType(stat)) {
        total += static_cast<float>(GameDataManager::GetMyStateData(*type));
    }
    if (stat == Stat::Hp) {
        const float percent = GetTotalState(Stat::HpRatio);
        // Each potato adds a fifth of the hit points without food. The share is worked out whenever it is asked for,
        // so it always follows the hero, relics and items in force, and a resumed run has what it had when it was left.
        total += static_cast<float>(GetUpgradeFood(kHpFood)) * Rounded(RaisedBy(percent, total) * kHpFoodShare);
        return RaisedBy(percent, total);
    }
    if (stat == Stat::Damage) return RaisedBy(GetTotalState(Stat::DamageRatio), total);
    return total;
}

void PlayDataManager::FoodRefresh() {
    for (const Food& food : kFlatFoods) {
        UpgradeItemState[food.stat] = static_cast<float>(GetUpgradeFood(food.kind)) * food.per_serving;
    }
}

void PlayDataManager::SetSkinState() {
    const int in_use = GetSkinNum();
    SkinItemState = GetSkinData(in_use);
    for (int hero = 0; hero < kHeroRowCount; ++hero) {
        GetSkinAddStateData(hero, GetSkinLevel(hero), SkinItemState, hero != in_use);
    }
    int damage = 0;
    int hp = 0;
    GameDataManager::SkinUpBase(in_use, GetSkinLevel(in_use), damage, hp);
    SkinItemState.DAMAGE += static_cast<float>(damage);
    SkinItemState.HP += static_cast<float>(hp);
}

ItemStateData PlayDataManager::GetSkinData(int index) {
    ItemStateData data;
    if (const HeroRow* hero = FindHero(index)) {
        data.HP = static_cast<float>(hero->base.hp);
        data.DAMAGE = static_cast<float>(hero->base.damage);
    }
    return data;
}

std::array<std::string, kHeroBonusCount> PlayDataManager::GetSkinAddStateData(int index, int level, ItemStateData& data,
                                                                              bool AllCheck) {
    std::array<std::string, kHeroBonusCount> texts;
    const HeroRow* hero = FindHero(index);
    if (!hero) return texts;
    for (int n = 0; n < kHeroBonusCount; ++n) {
        const Bonus& bonus = hero->bonuses[n];
        if (level >= (n + 1) * kLevelsPerHeroBonus && (!AllCheck || kSharedBonus[n])) data.Add(bonus);
        texts[n] = StatText(bonus.stat, bonus.amount);
    }
    return texts;
}
