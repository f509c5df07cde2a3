/*
 * Takes the fight scene from saved progress through a stage clear, the rest room and the door into
 * the next stage. Start writes the saved values and loads the scene; a test then either fights
 * with ClearStage or calls MonsterClear directly, and TakeTheDoor walks on. The helpers work on
 * StageManager::current, so they need Start first. Rest-room markers must be placed before the
 * clear that builds the room.
 */
#include <gtest/gtest.h>

#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/items/eat_item.h"
#include "fight/stage/enemy_spawn.h"
#include "fight/stage/stage_manager.h"
#include "fight/walk.h"

namespace {

/// Starts the fight scene from saved progress as the lobby leaves it. `stage` is the saved stage number: -1 for a
/// fresh run.
StageManager& Start(Driver& driver, int chapter, int stage = -1, int mode = 0) {
    driver.Set("TutoFir", 1010);
    driver.Set("STAGEMODE", mode);
    // The chapter is saved per mode: chapter 13 in mode 1 goes into SNLEVEL1. All of these values
    // must be in place before Load, as the run is set up from them.
    driver.Set("SNLEVEL" + std::to_string(mode), chapter);
    driver.Set("SNNUM", stage);
    driver.Load("main");
    return *StageManager::current;
}

// Finds the node by name, so it also reaches a monster still in its entrance, which GetBelow does
// not.
Health& HitPoints(const Node& monster) { return *monster.Find("hit-box")->Get<Health>(); }

/// Every monster of the stage that can be hit now.
std::vector<Health*> Targets() {
    std::vector<Health*> found;
    for (const auto& monster : StageManager::current->MonsterList) {
        // The list keeps its entries after a monster dies, so one whose node is gone must be
        // skipped. A monster that is hidden or still entering has no Health to be found below it.
        if (auto* health = monster ? monster->GetBelow<Health>() : nullptr; health && !health->IsDie) {
            found.push_back(health);
        }
    }
    return found;
}

/// Kills each monster as soon as it can be hit, until the stage is cleared. Returns whether each was a boss.
std::vector<bool> ClearStage(Driver& driver) {
    auto& stage = *StageManager::current;
    // Fixed before the fight, because the clear itself raises StageNum by one and so ends the
    // loop.
    const int cleared = stage.StageNum + 1;
    std::vector<bool> bosses;
    while (stage.StageNum < cleared) {
        // Giving up after 20 s without a target keeps a stage that sends nothing from looping
        // forever.
        if (!driver.WaitUntil([] { return !Targets().empty(); }, 20)) {
            ADD_FAILURE() << "no monster to fight";
            break;
        }
        // Catches up on all newcomers before the kill, while their nodes still exist. It starts
        // from entry 0, so no monster in the list may have been killed before ClearStage is
        // called.
        for (std::size_t seen = bosses.size(); seen < stage.MonsterList.size(); ++seen) {
            bosses.push_back(HitPoints(*stage.MonsterList[seen]).IsBoss);
        }
        Targets().front()->TakeDamage(1e9f, true);
        driver.Step();
    }
    return bosses;
}

// Null when the world has no node of that name, which is how TakeTheDoor knows that the room has
// changed.
Node* World(Driver& driver, std::string_view name) { return driver.scene().world.Find(name); }

/// Walks the hero right until the door has taken it through.
void TakeTheDoor(Driver& driver) {
    // The door must already be there: WalkRight asks the condition first, and without a door it
    // would count as arrived before the hero took a step.
    EXPECT_TRUE(WalkRight(driver, [&] { return !World(driver, "door"); })) << "the hero walks into the door";
}

/// Marks each rest-room object with its entry. The door stays a door.
void MarkRestObjects(StageManager& stage) {
    for (int entry = 0; entry < 10; ++entry) {
        auto& build = stage.StagEndPrefabs.at(entry);
        // The old builder is copied into `own` before the assignment replaces it. Entries other
        // than the door get an empty template, so they build nothing but their mark, and the hero
        // meets no stand on the way.
        build = [entry, own = entry == StageManager::Door ? build : Template{}](Node& node) {
            if (own) own(node);
            node.Child("entry-" + std::to_string(entry));
        };
    }
}

/// The marked rest-room objects, with their places, in the order they were made.
std::vector<std::pair<int, float>> RestObjects(Driver& driver) {
    std::vector<std::pair<int, float>> placed;
    for (const Node* node : driver.scene().world.Children()) {
        for (const Node* mark : node->Children()) {
            // The prefix "entry-" is six characters long, so "entry-4" gives 4. The place is that
            // of the marked object, the parent of the mark.
            if (mark->name.starts_with("entry-"))
                placed.emplace_back(std::stoi(mark->name.substr(6)), node->position.x);
        }
    }
    return placed;
}

TEST(Stage, AClearedStageOpensTheDoorToTheNextRoom) {
    Driver driver;
    auto& stage = Start(driver, 0);
    EXPECT_EQ(stage.GetStageText(), "Stage 0/9");
    EXPECT_EQ(stage.ClearCount, 4);
    EXPECT_EQ(stage.MaxSpawn, 2);

    // The looks fall at 4.5 s and 7.5 s. By the second, monsters have had time to come until the
    // limit of two holds the rest back.
    driver.Wait(4.5f);
    EXPECT_TRUE(stage.MonsterList.empty()) << "the first monster comes after five seconds";
    driver.Wait(3);
    EXPECT_EQ(GlobalData::MonsterCount, 2) << "no more than the alive limit";

    ClearStage(driver);
    EXPECT_EQ(stage.GetStageText(), "Stage 1/9");
    EXPECT_EQ(driver.Get("SNNUM"), "1");
    EXPECT_EQ(driver.Get("Killcn"), "0");
    EXPECT_NE(driver.Get("FirstStart"), "100") << "a run is in progress";
    EXPECT_EQ(driver.Text("banner"), "1-Stage Clear!");
    EXPECT_EQ(stage.player->WorldPosition().x, 0) << "the hero starts the rest room at the left";
    ASSERT_TRUE(World(driver, "door"));

    TakeTheDoor(driver);
    EXPECT_EQ(stage.GetStageText(), "Stage 1/9");
    EXPECT_EQ(stage.ClearCount, 15);
    driver.Wait(3.6f);
    // The 4 are the first stage's dead, which stay in the list; the 2 are new.
    EXPECT_EQ(stage.MonsterList.size(), 4u + 2) << "the next stage sends its monsters every half second";
}

TEST(Stage, TheRestRoomHoldsWhatTheClearedStageEarned) {
    struct Row {
        int cleared;
        std::vector<std::pair<int, float>> objects;  ///< Entry and x, in the order they appear.
    };
    // Order and places are compared exactly. Entry 4 stands in every row and is all that is left
    // after stage 10. The third object is entry 1 after the odd stages and entry 2 after the even
    // ones up to 9.
    const Row rows[] = {
        {1, {{4, 2.617f}, {0, 0.4f}, {1, 1.614f}, {5, 1.2f}, {9, 1.9f}}},
        {2, {{4, 2.617f}, {0, 0.4f}, {2, 1.614f}, {7, 1.2f}}},
        {3, {{4, 2.617f}, {0, 0.4f}, {1, 1.614f}, {8, 1.2f}}},
        {4, {{4, 2.617f}, {0, 0.4f}, {2, 1.614f}}},
        {5, {{4, 2.617f}, {0, 0.4f}, {1, 1.614f}, {6, 1.2f}}},
        {6, {{4, 2.617f}, {0, 0.4f}, {2, 1.614f}, {7, 1.2f}}},
        {8, {{4, 2.617f}, {0, 0.4f}, {2, 1.614f}, {6, 1.2f}}},
        {9, {{4, 2.617f}, {0, 0.4f}, {1, 1.614f}}},
        {10, {{4, 2.617f}}},
    };
    for (const Row& row : rows) {
        Driver driver;
        // MonsterClear raises the stage number by one, so a save of 0 ends as "after stage 1" and
        // a save of 9 as "after stage 10".
        auto& stage = Start(driver, 0, row.cleared - 1);
        MarkRestObjects(stage);
        stage.MonsterClear();
        EXPECT_EQ(RestObjects(driver), row.objects) << "after stage " << row.cleared;
    }
}

TEST(Stage, TheLastDoorEndsTheRun) {
    Driver driver;
    auto& stage = Start(driver, 3, 9);
    EXPECT_EQ(stage.ClearCount, 2);
    ClearStage(driver);
    EXPECT_EQ(stage.GetStageText(), "Stage 10/9");
    EXPECT_EQ(driver.Get("SNNUM"), "10");

    // Taken after the clear and before the door. The list is not emptied between rooms, so any
    // later monster would make it longer.
    const std::size_t spawned = stage.MonsterList.size();
    TakeTheDoor(driver);
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.Shows("result"); }, 1)) << "the run is over";
    EXPECT_EQ(stage.GetStageText(), "Stage Clear!");
    EXPECT_TRUE(stage.EnemyIndexList.empty());
    driver.Wait(6);
    EXPECT_EQ(stage.MonsterList.size(), spawned) << "nothing comes after the last stage";
}

TEST(Stage, AShortListRepeatsBossesAndAll) {
    Driver driver;
    auto& stage = Start(driver, 1, 9);
    ASSERT_EQ(stage.EnemyIndexList.size(), 7u);
    const std::vector<bool> bosses = ClearStage(driver);
    ASSERT_EQ(bosses.size(), 20u) << "exactly the kill target came";
    for (std::size_t place = 0; place < bosses.size(); ++place) {
        // The seven entries are sent over and over until 20 have come. The boss is at index 2 of
        // the list, so it returns at 2 + 7 = 9 and 9 + 7 = 16; the next would be 23, beyond the
        // target.
        EXPECT_EQ(bosses[place], place == 2 || place == 9 || place == 16) << "monster " << place + 1;
    }
}

TEST(Stage, AResumedRunStartsAfterItsLastClear) {
    Driver driver;
    EXPECT_EQ(Start(driver, 0, 3).GetStageText(), "Stage 3/9");
    EXPECT_EQ(StageManager::current->ClearCount, 15);
    // Rooms count from 0, so a saved stage of 3 stands in the fourth.
    EXPECT_TRUE(World(driver, "near-3")) << "the fourth room of the chapter";
}

TEST(Stage, APendingAdBonusLeavesTwoGiftsInTheNextRoom) {
    Driver driver;
    auto& stage = Start(driver, 0, 2);
    MarkRestObjects(stage);
    stage.MonsterClear();
    // Set after the clear and before the door, so it is the room behind the door that uses it up.
    driver.Set("AdsItem", 77);
    TakeTheDoor(driver);
    EXPECT_NE(driver.Get("AdsItem"), "77") << "the bonus is no longer pending";
    const auto gifts = RestObjects(driver);
    ASSERT_GE(gifts.size(), 2u);
    // World children come in the order they were made, so the gifts are the last two. The size
    // check above keeps `end() - 2` within the list, and the extra parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(std::vector(gifts.end() - 2, gifts.end()), (std::vector<std::pair<int, float>>{{3, 0.9f}, {3, 1.5f}}));
}

TEST(Stage, AChapterOpeningWithTheStoryTellsItFirst) {
    Driver driver;
    driver.Set("Stf", 3);
    driver.Set("SNLEVEL0", 1);
    driver.Load("main");
    EXPECT_EQ(driver.SceneName(), "Story1");
    EXPECT_EQ(driver.Get("Stf"), "4");
}

TEST(Stage, ARunStartsAfreshWhateverTheLastOneLeft) {
    {
        // The inner block ends this driver before the next one is made. The GlobalData counters
        // are static and outlive it, so the second run also starts on what the first left behind.
        Driver driver;
        GlobalData::MonsterKillCount = 7;
        GlobalData::MonsterCount = 3;
        EXPECT_EQ(Start(driver, 0).GetStageText(), "Stage 0/9") << "the stage is not cleared by old kills";
        driver.Wait(5.1f);
        // Exactly 1 means that the stale count of 3 was dropped and only the monster of the fifth
        // second is counted.
        EXPECT_EQ(GlobalData::MonsterCount, 1);
    }
    Driver after_the_last;
    EXPECT_EQ(Start(after_the_last, 16).ClearCount, 3) << "past the last chapter, the last is played again";
    EXPECT_EQ(after_the_last.Get("SNLEVEL0"), "15");
}

TEST(Stage, AModeOrChapterThatNoRunHasPlaysTheNearest) {
    struct Case {
        int mode, chapter;
        int played_mode, played_chapter;
    };
    const Case cases[] = {
        {kNormalMode, -1, kNormalMode, 0}, {kHardMode, -7, kHardMode, 0}, {kEventMode, 9, kEventMode, 4},
        {kEventMode, 16, kEventMode, 4},   {7, 3, kNormalMode, 0},        {-2, 20, kNormalMode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", chapter " << c.chapter);
        Driver driver;
        // Gives normal mode a chapter to fall back on. Mode 7 with chapter 3 saves the 3 under
        // SNLEVEL7, which is not used, and the run plays normal mode's own chapter 0. When a
        // case's mode is 0, Start overwrites this value.
        driver.Set("SNLEVEL0", 0);
        StageManager* stage = nullptr;
        ASSERT_NO_THROW(stage = &Start(driver, c.chapter, -1, c.mode));
        EXPECT_EQ(driver.GetInt("STAGEMODE"), c.played_mode);
        EXPECT_EQ(driver.GetInt("SNLEVEL" + std::to_string(c.played_mode)), c.played_chapter);
        EXPECT_GT(stage->ClearCount, 0) << "the stage can be cleared";
        EXPECT_FALSE(stage->EnemyIndexList.empty());
    }
}

TEST(Stage, AMissingRoomFallsBackToTheChapterFirst) {
    Driver driver;
    auto& stage = Start(driver, 2);
    std::vector<int> asked;
    // `build` copies the real builder before it is replaced. Any room but 0 is reported as missing
    // without being built, and each request is noted in order.
    stage.Room = [&asked, build = stage.Room](Node& node, int chapter, int room) {
        asked.push_back(room);
        return room == 0 && build(node, chapter, room);
    };
    stage.MonsterClear();
    // The error comes only after the fallback is built, which is why near-0 is in the world
    // afterwards. It also leaves WalkRight before the key is released, so D is still held.
    EXPECT_THROW(TakeTheDoor(driver), std::runtime_error) << "the missing room is an error";
    EXPECT_EQ(asked, (std::vector{1, 0}));
    EXPECT_TRUE(World(driver, "near-0"));
}

TEST(Stage, AMonsterThatIsStillComingCannotBeFoundYet) {
    Driver driver;
    auto& stage = Start(driver, 0);
    stage.SetSpawnStop();
    const auto place = [&](float x) {
        Node& monster = stage.CreateEnemy(EnemyType::PLANT, 50, 20);
        monster.position.x = x;
        // CreateEnemy does not enter the monster in the list that FindMonster searches, so the
        // test adds it by hand.
        stage.MonsterList.emplace_back(monster);
    };
    place(1);
    place(1.5f);
    place(2);
    const auto found = [&](float distance, int count) {
        std::vector<bool> entries;
        for (const auto& health : stage.FindMonster({1, 0}, distance, count))
            entries.push_back(static_cast<bool>(health));
        return entries;
    };
    // The monsters are 0, 0.5 and 1 away from the point. The two within 0.5 still take up entries,
    // but empty ones, because they are in their entrance.
    EXPECT_EQ(found(0.5f, 3), (std::vector{false, false})) << "hidden while they come, and 2 is out of reach";
    driver.Wait(2.5f);
    // At x = 2 the last monster is exactly 1 away. These numbers have exact binary values, so the
    // edge is compared without rounding.
    EXPECT_EQ(found(1, 3), (std::vector{true, true, true})) << "the edge of the reach is within it";
    EXPECT_EQ(found(1, 0), (std::vector{true})) << "no count still finds one";
}

TEST(Stage, TheClearGathersThePickupsLyingInTheRoom) {
    constexpr int kCoin = 2;
    Driver driver;
    auto& stage = Start(driver, 0);
    Node& far_away = driver.scene().world.Child("far-away");
    far_away.position = {2.5f, 0};
    stage.CreateEatItem(far_away, kCoin, 7);
    driver.Wait(1);
    // Read after the pickup has lain there for a second, so the later gain of 7 comes from the
    // clear alone.
    const long long coins = driver.GetInt("Coin");
    stage.MonsterClear();
    driver.Step();
    EXPECT_EQ(driver.GetInt("Coin"), coins + 7) << "a coin on the ground is the hero's";

    stage.CreateEatItem(far_away, kCoin, 7);
    driver.Wait(1);
    EXPECT_EQ(driver.GetInt("Coin"), coins + 7) << "one that drops later stays where it fell";
    // One pickup is left, the second; the first was removed when it was credited.
    EXPECT_EQ(
        std::ranges::count_if(driver.scene().Tagged("I"), [](const Ref<Node>& node) { return node->Get<EatItem>(); }),
        1);
}

TEST(Stage, TheBusiestStageSendsItsWholeCrowdOneATick) {
    Driver driver;
    auto& stage = Start(driver, 13, 2, 1);
    Player::current->PlayerHealth->SetMaxHp(1e7f);  // It stands among them, and must not fall meanwhile.
    EXPECT_EQ(stage.MaxSpawn, 43);
    // One a second from 5 s through 18 s makes 14 by 18.5 s. Five seconds more would bring 19, but
    // the kill target stops them at 15; the alive limit of 43 is never reached.
    driver.Wait(5 + 13.5f);
    EXPECT_EQ(stage.MonsterList.size(), 14u) << "one a second from the fifth";
    driver.Wait(5);
    EXPECT_EQ(stage.MonsterList.size(), 15u) << "and not one more than the kill target";
}

}  // namespace
