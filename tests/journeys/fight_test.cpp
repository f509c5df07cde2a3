// Runs of the fight, played by the bot through the real scene.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "fight/stage/stage_manager.h"
#include "support/temp_folder.h"

namespace {

TEST(FightJourney, ANewPlayerLearnsTheControlsAndThenTheMonstersCome) {
    Driver game;
    game.Load("main");
    EXPECT_FALSE(game.Shows("options")) << "no pause button during the lesson";
    EXPECT_FALSE(game.Shows("controls/attack")) << "the buttons come one at a time";
    game.Wait(6);
    EXPECT_TRUE(StageManager::current->MonsterList.empty()) << "the monsters wait for the lesson";

    game.Bot(40);
    EXPECT_EQ(game.Get("TutoFir"), "1010");
    EXPECT_TRUE(game.Shows("options"));
    for (const char* control : {"left", "right", "jump", "attack", "swap"}) {
        EXPECT_TRUE(game.CanTap(std::string("controls/") + control)) << control;
    }
    EXPECT_FALSE(StageManager::current->MonsterList.empty());
}

/// One device, played in turns: each `Open` is the game started again on the same save.
struct Device {
    std::unique_ptr<Driver> Open() {
        auto game = std::make_unique<Driver>(Driver::Options{.save = save.path()});
        game->Set("TutoFir", 1010);
        game->Set("Stf", 21);  // The story is told, so no fight leads back into it.
        return game;
    }
    TempFolder save;
};

TEST(FightJourney, ARunLeftAfterItsTenthClearIsPaidOnceWhenTheGameComesBack) {
    Device device;
    {
        auto game = device.Open();
        game->Set("SNNUM", 10);  // What the tenth clear leaves, with the door still to take.
        game->Set("FirstStart", 7);
        game->Set("pHp", 80);
    }
    auto game = device.Open();
    game->Load("main");
    ASSERT_TRUE(game->Shows("result")) << "the run ends as it resumes";
    EXPECT_EQ(game->Get("StageClearLevel0"), "10") << "the first chapter is done";
    EXPECT_EQ(game->Get("PlayerLevel"), "2");
    game->Bot(5);
    EXPECT_EQ(game->SceneName(), "Lobby");

    game.reset();
    game = device.Open();
    game->Load("main");
    EXPECT_FALSE(game->Shows("result"));
    EXPECT_EQ(StageManager::current->GetStageText(), "Stage 0/9");
    EXPECT_EQ(game->Get("PlayerLevel"), "2") << "paid once";
}

TEST(FightJourney, AGameLeftOnTheReviveWindowComesBackToTheTombAndOneResult) {
    Device device;
    {
        auto game = device.Open();
        game->Set("SNNUM", 3);
        game->Set("FirstStart", 7);
        game->Set("pHp", 0);  // The blow that felled the hero was saved with it.
        game->Load("main");
        ASSERT_TRUE(game->Shows("revive"));
    }
    auto game = device.Open();
    game->Load("main");
    EXPECT_FALSE(game->Shows("revive")) << "the revive was spent when its window opened";
    EXPECT_TRUE(game->scene().world.Find("tomb"));
    game->Wait(4.1f);
    ASSERT_TRUE(game->Shows("result"));
    EXPECT_EQ(game->Get("StageClearLevel0"), "3");
    EXPECT_EQ(game->Get("FirstRe"), "102");
}

TEST(FightJourney, AResumedRunStartsItsStageWithTheHitPointsAndKillsItHad) {
    Device device;
    auto game = device.Open();
    game->Set("SNNUM", 2);
    game->Set("FirstStart", 7);
    game->Set("pHp", 57);
    game->Set("Killcn", 3);
    game->Load("main");
    EXPECT_EQ(StageManager::current->GetStageText(), "Stage 2/9");
    EXPECT_EQ(game->Text("hp-text").substr(0, 3), "57/");
    EXPECT_EQ(game->Text("kills-left"), std::to_string(StageManager::current->ClearCount - 3) + " Kills left");
}

}  // namespace
