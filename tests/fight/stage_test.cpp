#include <gtest/gtest.h>

#include "data/global_data.h"
#include "drive/driver.h"
#include "fight/combat/health.h"
#include "fight/stage/stage_manager.h"

namespace {

/// Every monster of the stage that can be hit now.
std::vector<Health*> Targets() {
    std::vector<Health*> found;
    for (const auto& monster : StageManager::current->MonsterList) {
        if (auto* health = monster ? monster->GetBelow<Health>() : nullptr; health && !health->IsDie) {
            found.push_back(health);
        }
    }
    return found;
}

bool DoorStands(Driver& driver) { return driver.scene().world.Find("door") != nullptr; }

TEST(Stage, AClearedStageOpensTheDoorToTheNextRoom) {
    Driver driver;
    driver.Set("TutoFir", 1010);
    driver.Load("main");
    auto& stage = *StageManager::current;
    EXPECT_EQ(stage.GetStageText(), "Stage 0/9");
    EXPECT_EQ(stage.ClearCount, 4);
    EXPECT_EQ(stage.MaxSpawn, 2);

    driver.Wait(4.5f);
    EXPECT_TRUE(stage.MonsterList.empty()) << "the first monster comes after five seconds";
    driver.Wait(3);
    EXPECT_EQ(GlobalData::MonsterCount, 2) << "no more than the alive limit";

    while (stage.StageNum == 0) {
        ASSERT_TRUE(driver.WaitUntil([] { return !Targets().empty(); }, 10));
        Targets().front()->TakeDamage(1e6f, true);
        driver.Step();
    }
    EXPECT_EQ(stage.GetStageText(), "Stage 1/9");
    EXPECT_EQ(driver.Get("SNNUM"), "1");
    ASSERT_TRUE(DoorStands(driver));

    driver.SetKey("d", true);
    ASSERT_TRUE(driver.WaitUntil([&] { return !DoorStands(driver); }, 8)) << "the hero walks into the door";
    driver.SetKey("d", false);
    EXPECT_EQ(stage.GetStageText(), "Stage 1/9");
    EXPECT_EQ(stage.ClearCount, 15);
    driver.Wait(3.6f);
    EXPECT_EQ(stage.MonsterList.size(), 2u) << "the next stage sends its monsters every half second";
}

}  // namespace
