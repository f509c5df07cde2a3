#pragma once

#include "data/game_data_manager.h"
#include "data/global_data.h"
#include "data/item_data_manager.h"
#include "drive/driver.h"
#include "fight/combat/effect_manager.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/stage/stage_manager.h"
#include "fight/walk.h"

/// What the benchmarks of the fight share.
namespace bench {

constexpr int kHardMode = 1, kBusiestChapter = 13, kBusiestStage = 2, kLastStage = 9;
constexpr std::size_t kCrowd = 15;
constexpr int kScatterGun = 16;    ///< Six pellets a shot.
constexpr float kUnbroken = 1e7f;  ///< Hit points.
constexpr float kFrame = 1.f / 60;

/// A hard run of the chapter with the largest crowd, resumed at its busiest stage. The hero fires a scatter gun and
/// carries every aura, and cannot fall, so that the fight goes on for as long as it is measured.
struct BusiestFight {
    BusiestFight() {
        driver.Set("TutoFir", 1010);
        driver.Set("FirstStart", 5);
        driver.Set("STAGEMODE", kHardMode);
        driver.Set("SNLEVEL1", kBusiestChapter);
        driver.Set("SNNUM", kBusiestStage);
        driver.Set("PlaItemInfo0", kScatterGun);
        driver.Set("PlaItemInfo1", GameDataManager::SkinWeapon(0));
        int place = 2;
        for (int item = 0; item < 132; ++item) {
            ItemStateData bonus;
            ItemDataManager::AddItemStateData(item, bonus);
            for (const BUFFTYPE aura : {BUFFTYPE::FIRE_CIRCLE_BUFF, BUFFTYPE::ICE_CIRCLE_BUFF,
                                        BUFFTYPE::POISON_CIRCLE_BUFF, BUFFTYPE::THUNDER_CIRCLE_BUFF}) {
                if (bonus.HasBuff(aura)) driver.Set("PlaItemInfo" + std::to_string(place++), item);
            }
        }
        driver.Load("main");
        KeepTheHeroStanding();
    }

    StageManager& stage() { return *StageManager::current; }

    void KeepTheHeroStanding() {
        Health& hero = *Player::current->PlayerHealth;
        hero.SetMaxHp(kUnbroken);
    }

    /// Brings in the stage's whole crowd, all alive at once.
    void Crowd() {
        driver.SetKey("j", true);
        for (int frame = 0; frame < 3600 && GlobalData::MonsterCount < static_cast<int>(kCrowd); ++frame) Play();
    }

    /// One frame of play: the hero fires and paces the arena, and the crowd, whose wounds heal, stays whole.
    void Play() {
        if (frame_ % 30 == 0) {
            for (const auto& monster : stage().MonsterList) {
                if (auto* health = monster ? monster->GetBelow<Health>() : nullptr) health->SetHp(health->MaxHp);
            }
        }
        if (++frame_ % 90 == 0) {
            const bool right = frame_ % 180 == 0;
            driver.SetKey(right ? "a" : "d", false);
            driver.SetKey(right ? "d" : "a", true);
        }
        driver.Step();
    }

    /// Plays the run on to its last stage: every monster falls as it can be hit, the hero takes each door, and a
    /// trophy won on the way is seen.
    void PlayToTheLastStage() {
        while (stage().StageNum < kLastStage) {
            for (const auto& monster : stage().MonsterList) {
                if (auto* health = monster ? monster->GetBelow<Health>() : nullptr) health->TakeDamage(1e12f, true);
            }
            driver.Step();
            if (driver.CanTap("trophy-tap")) driver.Tap("trophy-tap");
            if (driver.scene().world.Find("door"))
                WalkRight(driver, [&] { return !driver.scene().world.Find("door"); });
        }
        // The last stage's few bosses make way for the same crowd as at the start.
        stage().SetSpawnStop();
        for (const auto& monster : stage().MonsterList) {
            if (monster) monster->Destroy();
        }
        const Wave crowd = waves::OfChapter(kBusiestChapter, kBusiestStage, true);
        for (std::size_t count = 0; count < kCrowd; ++count) {
            const SpawnData& entry = crowd.list[count % crowd.list.size()];
            stage().MonsterList.emplace_back(stage().CreateEnemy(entry.SpawnType, entry.SpawnHp, entry.SpawnDamage));
        }
        KeepTheHeroStanding();
        driver.Wait(2);
        driver.SetKey("j", true);
    }

    Driver driver;
    long frame_ = 0;
};

}  // namespace bench
