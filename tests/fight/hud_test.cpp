/*
 * Runs the fight scene through a driver and checks what the screen, the saved values and the clock
 * show after kills, hits, deaths, run results, button presses and lessons. Fight writes its saves
 * first and then loads the main scene, so a test finds a fight in progress and reaches its parts
 * through their `current` pointers. Ending builds on it and forces a death that leads to the
 * result window. Values that the load reads must be saved before it, while those that the result
 * reads can be set between construction and Die(). The lesson test uses a bare driver instead,
 * because Fight marks the lessons as done.
 */
#include <gtest/gtest.h>

#include "common/state_print_win.h"
#include "data/global_data.h"
#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "engine/scene/clock.h"
#include "fight/combat/health.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/hud/result_window.h"
#include "fight/stage/stage_manager.h"
#include "platform/numbers.h"

namespace {

/// A fight with the lessons already learnt, and a hero without armour, whom a blow costs what it says.
struct Fight {
    // The order counts: the saves go in before Load, and PlayDataManager::current is read only
    // after it. With both protections cancelled, a blow can be reckoned exactly: 63.5 takes 120.5
    // hit points to 57.
    explicit Fight(int gems = 0) {
        driver.Set("TutoFir", 1010);
        driver.Set("Stf", 21);  // The story is told, so no fight leads back into it.
        driver.Set("Gem", gems);
        driver.Load("main");
        PlayDataManager& data = *PlayDataManager::current;
        ItemStateData bare;
        // An item carrying the opposite of each total brings it to zero. Both totals are read
        // before the item is equipped, so they do not yet include it.
        bare.PROTECT = -data.GetTotalState(Stat::Protect);
        bare.DIRECTPROTECT = -data.GetTotalState(Stat::DirectProtect);
        data.SetEquipItem(bare);
    }
    // Looked up again on each call rather than kept, so it follows the HUD that is current.
    Health& hero() const { return *FightUIManager::current->PlayerHealth; }
    // Steps once after the blow, so that the text, window or camera that answers it can be checked
    // straight away.
    void Strike(float damage) {
        hero().TakeDamage(damage, true);
        driver.Step();
    }
    bool Shows(const std::string& name) { return driver.Shows(name); }

    Driver driver;
};

TEST(Combo, EachKillFillsTheMeterWhichDrainsOnGameTimeOnly) {
    Fight fight;
    auto& combo = *ComboManager::current;
    // Six kills bring the meter to its top of 10, but the count goes on with each kill and reads
    // 6.
    for (int kill = 0; kill < 6; ++kill) combo.AddCombo();
    EXPECT_EQ(combo.ComboSlider->Value(), 10) << "the meter holds at its top";
    EXPECT_EQ(fight.driver.Text("combo-count"), "6");
    EXPECT_EQ(fight.driver.Text("combo-bonus"), "POINT +6%");

    Clock::SetScale(0);
    fight.driver.Wait(3);
    EXPECT_EQ(combo.ComboSlider->Value(), 10) << "a paused game drains nothing";
    Clock::SetScale(1);
    // The clock runs at 1 again here, so TimerStoper alone can be what holds the meter.
    combo.TimerStoper(true);
    fight.driver.Wait(3);
    EXPECT_EQ(combo.ComboSlider->Value(), 10) << "a cleared stage freezes the combo";
    combo.TimerStoper(false);

    // Neither the three paused seconds nor the three frozen ones count. Had they drained the
    // meter, 3 + 3 + 8 = 14 seconds would be well past the 8.5 at which the combo is gone.
    fight.driver.Wait(8);
    EXPECT_TRUE(fight.Shows("combo-count")) << "still fading";
    fight.driver.Wait(0.5f);
    EXPECT_EQ(combo.ComboCount, 0);
    EXPECT_FALSE(fight.Shows("combo-bonus"));
    // The best count outlives the reset of the current one.
    EXPECT_EQ(combo.GetMaxCombo(), 6);

    // The count starts afresh at zero, so the text reads 100 and not 106. The bonus is one percent
    // a kill at both ends tried, 6 and 100.
    for (int kill = 0; kill < 100; ++kill) combo.AddCombo();
    EXPECT_EQ(fight.driver.Text("combo-count"), "100");
    EXPECT_EQ(fight.driver.Text("combo-bonus"), "POINT +100%");
}

TEST(Hud, HitPointsShowEveryChangeAndOnlyLossesShakeTheCamera) {
    Fight fight;
    auto& hud = *FightUIManager::current;
    fight.hero().SetMaxHp(120.5f);
    fight.hero().SetHp(100);
    // The wait comes before the size is read, so that a camera movement set off by the lines above
    // has ended and `resting` can serve as the measure for both the heal and the blow.
    fight.driver.Wait(2);
    const float resting = fight.driver.scene().camera.size;
    // 100 + 20.5 fills the bar to 120.5, yet the text gives the current value as 120. The fraction
    // is left out of the text alone: the blow of 63.5 below still leaves exactly 57.
    fight.hero().AddHp(20.5f);
    fight.driver.Step();
    EXPECT_EQ(fight.driver.Text("hp-text"), "120/120.5") << "the maximum keeps its fraction";
    EXPECT_EQ(fight.driver.scene().camera.size, resting) << "a heal is no hit";
    fight.Strike(63.5f);
    EXPECT_EQ(fight.driver.Text("hp-text"), "57/120.5");
    EXPECT_FLOAT_EQ(hud.HpBar->Value(), 57 / 120.5f);
    EXPECT_LT(fight.driver.scene().camera.size, resting) << "the camera punches in";
}

TEST(Hud, TheKillThatReachesTheTargetClearsTheStageOnceAndSavesTheHitPoints) {
    Fight fight;
    auto& hud = *FightUIManager::current;
    fight.hero().SetMaxHp(200);
    fight.hero().SetHp(150);
    // The target of this first stage is 4 kills, so a count of 3 leaves 1 and a count of 4 clears
    // it. The test writes the count directly and therefore calls Refresh itself to bring the HUD
    // up to date.
    EXPECT_EQ(fight.driver.Text("kills-left"), "4 Kills left");
    GlobalData::MonsterKillCount = 3;
    hud.Refresh();
    EXPECT_EQ(fight.driver.Text("kills-left"), "1 Kills left");
    GlobalData::MonsterKillCount = 4;
    hud.Refresh();
    EXPECT_EQ(fight.driver.Text("kills-left"), "Shop");
    EXPECT_EQ(StageManager::current->StageNum, 1);
    EXPECT_EQ(fight.driver.Get("pHp"), "150") << "a run resumed after this clear starts with these";
    // The count still stands at the target, so a clear that did not remember itself would raise
    // StageNum to 2.
    hud.Refresh();
    EXPECT_EQ(StageManager::current->StageNum, 1) << "cleared once";
}

TEST(Death, TheReviveWindowFreezesTheRunAndItsCountdownEndsInTheResult) {
    Fight fight;
    fight.hero().SetMaxHp(100);
    fight.Strike(500);
    ASSERT_TRUE(fight.Shows("revive"));
    EXPECT_EQ(fight.driver.Text("hp-text"), "0/100") << "a blow beyond the hit points leaves none, not fewer";
    EXPECT_EQ(fight.driver.Get("pHp"), "0");
    EXPECT_EQ(Clock::Scale(), 0);
    // 102 is the value that stands for a revive in hand. The end of this test sees it come back,
    // and Ending::Die writes another number to have it spent.
    EXPECT_NE(fight.driver.Get("FirstRe"), "102") << "the revive is spent as the window opens";

    fight.Strike(500);
    EXPECT_FALSE(fight.driver.scene().world.Find("tomb")) << "a second hit is no second death";
    // The countdown runs although the clock scale is 0. After 7.5 seconds it reads 0, and by about
    // 8.1 the window has given way to the tomb.
    fight.driver.Wait(7.5f);
    EXPECT_EQ(fight.driver.Text("revive-seconds"), "0");
    fight.driver.Wait(0.6f);
    EXPECT_FALSE(fight.Shows("revive"));
    EXPECT_TRUE(fight.driver.scene().world.Find("tomb"));
    EXPECT_EQ(fight.driver.Text("banner"), "Dead");
    // The two waits bracket the pause between tomb and result: 3.4 seconds are too few, 3.4 + 0.7
    // = 4.1 are enough.
    fight.driver.Wait(3.4f);
    EXPECT_FALSE(fight.Shows("result"));
    fight.driver.Wait(0.7f);
    ASSERT_TRUE(fight.Shows("result"));
    EXPECT_EQ(fight.driver.Get("FirstRe"), "102") << "the next run has its revive";
    EXPECT_EQ(fight.driver.Get("SNNUM"), "-1");
    fight.driver.Tap("result-lobby");
    EXPECT_EQ(fight.driver.SceneName(), "Lobby");
}

TEST(Death, GemsBuyTheReviveWhenThereAreEnough) {
    // The two amounts lie on either side of the price of 30. With 29 the tap gets a message and
    // the window stays; with 30 the gems go to 0 and the hero is back at full hit points.
    for (const int gems : {29, 30}) {
        Fight fight(gems);
        fight.hero().SetMaxHp(100);
        fight.Strike(500);
        fight.driver.Tap("revive-gems");
        if (gems < 30) {
            EXPECT_EQ(fight.driver.Text("message-text"), "Not enough jewel");
            EXPECT_TRUE(fight.Shows("revive")) << "the countdown goes on";
            continue;
        }
        EXPECT_FALSE(fight.Shows("revive"));
        EXPECT_EQ(fight.driver.GetInt("Gem"), 0);
        EXPECT_EQ(fight.hero().Hp, fight.hero().MaxHp);
        EXPECT_EQ(Clock::Scale(), 1);
        // Struck right after the revive, when even one point of damage must not count.
        fight.Strike(1);
        EXPECT_EQ(fight.hero().Hp, fight.hero().MaxHp) << "two seconds without harm";
    }
}

TEST(Death, AWatchedAdRevivesAndASkippedOneLeavesTheLongCountdown) {
    for (const bool watched : {true, false}) {
        Fight fight;
        fight.hero().SetMaxHp(100);
        fight.Strike(500);
        fight.driver.Tap("revive-ad");
        ASSERT_TRUE(fight.Shows("ad"));
        if (watched) {
            // Just over three seconds lets the video play to its end, and the revive follows
            // without another tap.
            fight.driver.Wait(3.1f);
            EXPECT_FALSE(fight.Shows("revive"));
            EXPECT_EQ(fight.hero().Hp, fight.hero().MaxHp);
            continue;
        }
        // The first press closes the video alone. The ten seconds after it would have used up the
        // usual countdown of about eight, so a window that is still open shows that the longer one
        // is running. The second press then reaches the revive window and declines it.
        fight.driver.TapKey("escape");
        fight.driver.Wait(10);
        EXPECT_TRUE(fight.Shows("revive")) << "the back key skipped the video, and declined nothing";
        EXPECT_FALSE(fight.Shows("revive-ad")) << "the ad is spent";
        fight.driver.TapKey("escape");
        EXPECT_FALSE(fight.Shows("revive")) << "the back key gives up";
        EXPECT_TRUE(fight.driver.scene().world.Find("tomb"));
    }
}

}  // namespace

namespace {

/// A run that ends in a death with its revive already spent, so that the result follows.
struct Ending : Fight {
    using Fight::Fight;
    // Any saved value but 102 leaves no revive, and a million is far more than the hero's hit
    // points, so the tomb comes at once. The limit of 5 leaves room for the four seconds or so
    // before the result. A failed ASSERT returns from this method only, and the calling test goes
    // on.
    void Die() {
        driver.Set("FirstRe", 5);
        Strike(1e6f);
        ASSERT_TRUE(driver.WaitUntil([&] { return Shows("result"); }, 5));
    }
    // Adds up Shown() as 0 or 1, so tiles that are in the grid but hidden do not count.
    int Tiles() {
        int tiles = 0;
        for (const Node* tile : driver.scene().canvas.Find("relic-grid")->Children()) tiles += tile->Shown();
        return tiles;
    }
};

TEST(Result, AChapterRunRecordsItsProgressAndGrantsARelic) {
    Ending run;
    // Set after the load, since the result reads these when the run ends. Chapter value 1 and
    // stage value 5 come out together as the progress 15.
    run.driver.Set("SNLEVEL0", 1);
    run.driver.Set("SNNUM", 5);
    // The gain is the coins now less the coins at the start of the run: 220 - 100 = 120. Doubling
    // pays these 120 again, for 340 in the purse and 240 on the label.
    run.driver.Set("RewardCoin", 100);
    run.driver.Set("Coin", 220);
    run.Die();
    EXPECT_EQ(run.driver.Get("StageClearLevel0"), "15");
    EXPECT_GE(run.Tiles(), 1);
    EXPECT_EQ(run.driver.Get("LBEQITEM0").empty(), false);
    EXPECT_EQ(run.driver.Text("result-coins"), "120");
    EXPECT_FALSE(run.Shows("result-gems-row")) << "nothing gained, nothing shown";
    EXPECT_EQ(run.driver.Text("result-combo"), "0COMBO");

    run.driver.Tap("result-double");
    run.driver.Tap("ad-skip");
    EXPECT_EQ(run.driver.GetInt("Coin"), 220) << "a video left before its end pays nothing";
    run.driver.Tap("result-double");
    run.driver.Wait(3.1f);
    EXPECT_EQ(run.driver.GetInt("Coin"), 340) << "the gains are paid once more";
    EXPECT_EQ(run.driver.Text("result-coins"), "240");
    EXPECT_FALSE(run.Shows("result-double")) << "and only once";
}

TEST(Result, AFullInventoryShowsNoRelicThatWasThrownAway) {
    Ending run;
    // Takes up all 256 saved places with the same item, so the relic of this run finds no room and
    // must not appear as a tile.
    for (int place = 0; place < 256; ++place) run.driver.Set("LBEQITEM" + std::to_string(place), 3);
    run.Die();
    EXPECT_EQ(run.Tiles(), 0);
    EXPECT_EQ(run.driver.Text("message-text"), "Inventory is full");
}

TEST(Result, EachEventPaysItsOwnWayFromItsSecondStage) {
    struct Case {
        // `event` is saved as SNLEVEL2 and `stages` as SNNUM. Events 0 and 1 each appear with a
        // stage value of 1, which pays nothing, and with a higher one, which pays.
        int event, stages;
        // A full name such as result-scroll-5 asks for that kind and checks its count; the bare
        // prefix result-scroll- accepts whichever kind is drawn.
        std::string shown;  ///< A row that the pay shows, or none.
        // Both default to 0, so a case that leaves them out demands that no relic and no coins are
        // paid.
        int relics = 0, coins = 0;
    };
    // At player level 4, which one more step of experience does not change.
    const Case cases[] = {{0, 1, ""}, {0, 2, "result-scroll-5"}, {1, 5, "", 3},
                          {1, 1, ""}, {3, 2, "result-scroll-"},  {4, 0, "result-coins", 0, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << ", stage " << c.stages);
        // Built anew for each case, so that coins, relics and experience of one do not reach the
        // next.
        Ending run;
        run.driver.Set("STAGEMODE", 2);
        run.driver.Set("SNLEVEL2", c.event);
        run.driver.Set("SNNUM", c.stages);
        run.driver.Set("PlayerLevel", 4);
        run.driver.Set("PlayerExp", 0);
        run.Die();
        bool scrolls = false;
        for (int kind = 0; kind < ResultWindow::kScrollKinds; ++kind) {
            // Looks through every kind, so that a scroll of an unexpected kind is noticed in the
            // cases that should pay none.
            scrolls = scrolls || run.Shows("result-scroll-" + std::to_string(kind));
        }
        EXPECT_EQ(scrolls, c.shown.starts_with("result-scroll-"));
        if (c.shown == "result-scroll-5") {
            // The label has one character before the number, which substr(1) cuts off for stoi.
            const int count = std::stoi(run.driver.Text("result-scroll-5").substr(1));
            // At level 4 with 2 stages the count lies between 4 + 2 + 5 = 11 and 8 + 2 + 10 = 20,
            // both included.
            EXPECT_GE(count, 4 + c.stages + 5);
            EXPECT_LT(count, 2 * 4 + c.stages + 11);
        }
        EXPECT_EQ(run.Tiles(), c.relics);
        EXPECT_EQ(run.driver.GetInt("Coin"), c.coins);
        EXPECT_EQ(run.Shows("result-coins"), c.coins != 0);
        if (c.coins) {
            EXPECT_EQ(run.driver.Text("result-coins"), std::to_string(c.coins)) << "the coin row shows the prize";
        }
        EXPECT_EQ(run.driver.Get("StageClearLevel2"), "") << "events record no progress";
    }
}

TEST(Result, ALevelOnAnyStepOfTheThirdEventOpensThePopUp) {
    Ending run(10);
    run.driver.Set("STAGEMODE", 2);
    // Events count from 0, so 2 is the third. The level comes on an early step, and the pop-up
    // must still open although the last step brings none.
    run.driver.Set("SNLEVEL2", 2);
    run.driver.Set("PlayerLevel", 6);
    run.driver.Set("PlayerExp", 2);
    run.driver.Set("Energy", 0);
    run.Die();
    EXPECT_EQ(run.driver.Get("PlayerLevel"), "7") << "the first step brings the level, the last does not";
    ASSERT_TRUE(run.Shows("level-up"));
    EXPECT_EQ(run.driver.Text("level-value"), "7");
    // The run began with 10 gems and no energy, so this level brought 35 gems and 5 energy.
    EXPECT_EQ(run.driver.GetInt("Gem"), 45);
    EXPECT_EQ(run.driver.GetInt("Energy"), 5);
    run.driver.Wait(3.1f);
    EXPECT_FALSE(run.Shows("level-up"));
}

TEST(Controls, EachFingerHoldsItsOwnButtonAndTheKeysHoldThemToo) {
    Fight fight;
    // Reads Player::current on each call: -1 is left, 1 is right and 0 is standing still.
    const auto walk = [] { return Player::current->MoveDirection.x; };
    fight.driver.Press("right");
    // With both held, the later press wins. Releasing it hands the walk back to the finger that
    // has been down all along, instead of stopping the hero.
    fight.driver.Press("left");
    EXPECT_EQ(walk(), -1);
    fight.driver.Release("left");
    EXPECT_EQ(walk(), 1) << "the other finger still holds its button";
    fight.driver.Release("right");
    EXPECT_EQ(walk(), 0);

    fight.driver.SetKey("a", true);
    EXPECT_EQ(walk(), -1);
    fight.driver.SetKey("a", false);
    EXPECT_EQ(walk(), 0) << "letting go of the key stops the walk";

    fight.driver.Tap("options");
    fight.driver.SetKey("d", true);
    EXPECT_EQ(walk(), 0) << "a key reaches no button that a window covers";
    fight.driver.SetKey("d", false);
}

TEST(BackKey, ClosesOneThingAPressOrElseTogglesTheOptions) {
    Fight fight;
    fight.driver.TapKey("escape");
    EXPECT_TRUE(fight.Shows("options-window"));
    EXPECT_EQ(Clock::Scale(), 0);
    fight.driver.TapKey("escape");
    EXPECT_FALSE(fight.Shows("options-window"));
    EXPECT_EQ(Clock::Scale(), 1);

    fight.driver.Tap("bag");
    ASSERT_TRUE(fight.Shows("inventory"));
    fight.driver.TapKey("escape");
    EXPECT_FALSE(fight.Shows("inventory"));
    EXPECT_FALSE(fight.Shows("options-window")) << "one thing a press";
    fight.driver.TapKey("escape");
    EXPECT_TRUE(fight.Shows("options-window"));
    // Closes the options again, so that the death below starts from a running clock with no other
    // window open.
    fight.driver.TapKey("escape");

    fight.hero().SetMaxHp(100);
    fight.Strike(500);
    // Here the key has two things it could do. The revive window comes first, and the options must
    // stay closed.
    fight.driver.TapKey("escape");
    EXPECT_FALSE(fight.Shows("revive")) << "declining the revive";
    EXPECT_FALSE(fight.Shows("options-window"));
    EXPECT_TRUE(fight.driver.scene().world.Find("tomb"));
}

}  // namespace

namespace {

TEST(Tutorial, APressOfTheRingedButtonMovesTheLessonOnOnce) {
    // No save is set, so the lessons begin from the first one.
    Driver driver;
    driver.Load("main");
    EXPECT_EQ(driver.Text("tip-text"), "Let’s stretch those legs.\nPress the right arrow to walk right.");
    EXPECT_FALSE(driver.Shows("controls/left"));
    driver.TapKey("d");
    // The left button is the one ringed by now, so a second press of the old key must leave the
    // text alone.
    driver.TapKey("d");
    EXPECT_EQ(driver.Text("tip-text"), "Good! Now press the left arrow to walk left.") << "the second press is a walk";
    EXPECT_TRUE(driver.Shows("controls/left"));
    driver.Tap("controls/left");
    EXPECT_EQ(driver.Text("tip-text"), "Tap a direction twice, quickly, to dash.\nGive it a try!");
    EXPECT_FALSE(driver.Shows("tutorial-marker"));
    EXPECT_FALSE(driver.Shows("controls/jump"));
    // Outlasts the last tip, 7 seconds and then 3 more, after which the jump button is released
    // for use.
    driver.Wait(10.1f);
    EXPECT_TRUE(driver.Shows("controls/jump")) << "seven seconds, then three";
}

}  // namespace

namespace {

TEST(StatSummary, TheInventoryShowsTheHerosTotalsWithPercentsButForHitPoints) {
    Fight fight;
    fight.driver.Tap("bag");
    const auto& play = *PlayDataManager::current;
    EXPECT_EQ(fight.driver.Text("stat-0"), "+" + FloatText(play.GetTotalState(Stat::Hp)));
    // Starts at 1 because stat 0, the hit points, is the one shown without a percent sign. The
    // expected texts come from the same totals that the game uses, so this checks the rows and
    // their format, not the sums.
    for (int stat = 1; stat < StatePrintWin::kStats; ++stat) {
        EXPECT_EQ(fight.driver.Text("stat-" + std::to_string(stat)), "+" + FloatText(play.GetTotalState(stat)) + "%");
    }
}

}  // namespace

namespace {

TEST(DamageText, RisesFallsAndIsGoneOnGameTimeOnly) {
    Fight fight;
    auto& stage = *StageManager::current;
    stage.CreateDamageText("214", *stage.GetPlayerTrans());
    // A plain pointer to a node that is removed later. It may be read only while Find still
    // returns the node, which is why the checks for its end search by name again.
    Node* text = fight.driver.scene().world.Find("damage-text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Find("text")->Get<Label>()->text, "214");
    const float start = text->position.y;
    fight.driver.Wait(0.3f);
    const float risen = text->position.y;
    EXPECT_GT(risen, start);

    Clock::SetScale(0);
    fight.driver.Wait(2);
    ASSERT_TRUE(fight.driver.scene().world.Find("damage-text")) << "a paused game keeps it";
    EXPECT_EQ(text->position.y, risen);
    Clock::SetScale(1);
    // 0.3 + 0.5 = 0.8 seconds of game time see the text gone; the two paused seconds add nothing
    // to its age.
    fight.driver.Wait(0.5f);
    EXPECT_FALSE(fight.driver.scene().world.Find("damage-text"));
}

}  // namespace
