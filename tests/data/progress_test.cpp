/*
 * Tests the player's progress through the manager's own methods, and in places through the stored
 * values beneath them. Each test enters a scene with a new player's save; state that should
 * already be there on arrival is stored before Enter. Several tests compare a tuple of values at
 * once, so that a change to one of them can't hide an unwanted change to another.
 */
#include <gmock/gmock.h>

#include <climits>

#include "data/global_data.h"
#include "data/progress_fixture.h"
#include "data/security_player_prefs.h"
#include "engine/scene/clock.h"
#include "text/msg_printer.h"

namespace {

TEST_F(Progress, ANewPlayerNeedsNoSetUp) {
    auto& play = Enter();
    EXPECT_EQ(play.GetEnergy(), 20);
    EXPECT_EQ(play.GetOldLoginTime(), "null");
    EXPECT_EQ(play.GetStageNum(), -1);
    EXPECT_EQ(play.GetPlayerLevel(), 1);
    EXPECT_TRUE(play.GetFirstStart() && play.GetFirstRe() && play.GetTuto() && play.GetSkinhave(0));
    EXPECT_FALSE(play.GetAdsItemActive() || play.GetSkinhave(1));
    EXPECT_EQ(play.GetEmptyLBItemCount(), 256);
}

TEST_F(Progress, AddersStopAtTheLimitsInsteadOfWrapping) {
    auto& play = Enter();
    // SetEnergy belongs here because it adds its argument to the stored energy, as the other
    // methods do.
    const std::pair<const char*, std::function<void(int)>> adders[] = {
        {"Coin", [&](int n) { play.AddCoin(n); }},
        {"Gem", [&](int n) { play.AddGem(n); }},
        {"Star", [&](int n) { play.AddStar(n); }},
        {"Energy", [&](int n) { play.SetEnergy(n); }},
        {"RankPoint", [&](int n) { play.AddRankPoint(n); }},
        {"Scrollcount5", [&](int n) { play.AddScrollCount(5, n); }},
    };
    for (const auto& [key, add] : adders) {
        // Each triple is the stored value, the amount added and the result: 7 - 5 = 2, then a sum
        // above INT_MAX that stays at INT_MAX, then one below INT_MIN that stays at INT_MIN.
        for (const auto [from, amount, to] :
             {std::array{7, -5, 2}, {INT_MAX - 1, 5, INT_MAX}, {-2, INT_MIN, INT_MIN}}) {
            SecurityPlayerPrefs::SetInt(key, from);
            add(amount);
            EXPECT_EQ(SecurityPlayerPrefs::GetInt(key, 0), to) << key;
        }
    }
    // The reward time is capped at 4320, and the second credit must reach that cap without
    // overflowing on the way.
    play.AddRewardSeond(4100);
    play.AddRewardSeond(INT_MAX);
    EXPECT_EQ(play.GetTimeRewardSeond(), 4320);

    // The time counters stop at 0 as well: no clock leaves the player owing time, and a debt that an earlier game
    // stored is cleared by the next credit.
    const std::pair<const char*, std::function<void(int)>> clocks[] = {
        {"EnergySeond", [&](int n) { play.AddEnergySeond(n); }},
        {"RewardSeond", [&](int n) { play.AddRewardSeond(n); }},
    };
    for (const auto& [key, add] : clocks) {
        // 300 less 2,592,000 gives 0, and a stored debt of 2,592,000 counts as 0 before 1000 is
        // added. The last row must not wrap round to a large positive time.
        for (const auto [from, amount, to] :
             {std::array{7, -5, 2}, {300, -2'592'000, 0}, {-2'592'000, 1000, 1000}, {-2, INT_MIN, 0}}) {
            SecurityPlayerPrefs::SetInt(key, from);
            add(amount);
            EXPECT_EQ(SecurityPlayerPrefs::GetInt(key, 0), std::min(to, 4320)) << key << " from " << from;
        }
    }
}

TEST_F(Progress, TheAdRewardDoublesGainsButNotLosses) {
    auto& play = Enter();
    play.AddCoin(1120);
    play.AddGem(20);
    int shown_coins = 0;
    // The callback reads the balance itself, so this also shows that it is called after the coins
    // have been added.
    play.on_currency_changed = [&] { shown_coins = play.GetCoin(); };
    // A gain is added to the balance, 1120 + 120 = 1240, while the loss of 30 is skipped and the
    // gems stay at 20.
    play.AdRewardCoinGem(120, -30);
    EXPECT_EQ(shown_coins, 1240);
    EXPECT_EQ(play.GetGem(), 20);
}

TEST_F(Progress, OnlyALaterDateRenewsTheDailyThings) {
    auto& play = Enter();
    play.SetTodayData(16);
    play.SetStageTryCount(3, 0);
    // Sets all sixteen bits, so that the mask shows which packs a new day gives back.
    for (int pack = 0; pack < 16; ++pack) play.SetShopPackhave(pack);
    play.AddRankPoint(350);
    // Clearing the points leaves the best score at 350; that one falls to 0 with the new day.
    play.ClearRankPoint();
    const auto daily = [&] {
        return std::tuple(play.GetStageTryCount(3), saved::kShopPackData.Get(), play.GetBestRankPoint());
    };
    play.SetTodayData(16);
    EXPECT_EQ(daily(), std::tuple(0, 0xffff, 350));
    play.SetTodayData(17);
    // From 0xffff to 0xc07f bits 7 to 13 are cleared: those seven packs can be had again, while
    // packs 0 to 6, 14 and 15 stay bought.
    EXPECT_EQ(daily(), std::tuple(2, 0xc07f, 0));
    play.SetStageTryCount(3, 0);
    // The latest date seen is what counts. If going back to 16 were remembered, the return to 17
    // would renew the tries from 0 to 2.
    play.SetTodayData(16);  // A day back, and forth again.
    play.SetTodayData(17);
    EXPECT_EQ(play.GetStageTryCount(3), 0);
}

TEST_F(Progress, EndingARunClearsTheRunAndNothingElse) {
    auto& play = Enter();
    play.SetStageNum(4);
    play.SetFirstStart(3);
    play.SetFirstRe(3);
    play.SetPlayItemInfo(20, 9);
    play.SetUpgradeFood(6, 2);
    play.AddStar(40);
    play.AddRankPoint(9);
    play.AdsItemActive();
    play.SavePlayInfo(12.5f);
    GlobalData::MonsterKillCount = 6;
    play.SaveMonsterKillCount();

    play.AllClear();
    EXPECT_EQ(play.LoadSavePlayInfo(), 12.5f);
    // The values put in were all positive, so a sum of 0 shows that none of the three was left
    // behind.
    EXPECT_EQ(GlobalData::MonsterKillCount + play.GetStar() + play.GetUpgradeFood(6), 0);
    EXPECT_EQ(play.GetStageNum(), -1);
    EXPECT_EQ(play.GetPlayItemInfo(20), -1);
    // Rank points, the saved play time and the advertisement item outlive the run; the item goes
    // when it is disabled by name.
    EXPECT_EQ(play.GetRankPoint(), 9);
    EXPECT_TRUE(play.GetFirstStart() && play.GetFirstRe() && play.GetAdsItemActive());
    play.AdsItemDisable();
    EXPECT_FALSE(play.GetAdsItemActive());
}

TEST_F(Progress, FinishingAChapterForTheFirstTimeBooksItsRewardAndSelectsTheNext) {
    auto& play = Enter();
    play.SetStageMode(kHardMode);
    play.SetStageLevel(2);
    // Gives the best cleared level of the mode in force, the selected chapter and the reward
    // waiting to be collected, -1 for none.
    const auto clear = [&](int level) {
        play.SetStageClearLevel(level);
        return std::tuple(play.GetStageClearLevel(play.GetStageMode()), play.GetStageLevel(),
                          play.GetStageClearReward());
    };
    // With chapter 2 selected, 28 raises the record alone, while 30 also books reward 2 and
    // selects chapter 3. Repeating 30 or clearing a lower 24 changes nothing.
    EXPECT_EQ(clear(28), std::tuple(28, 2, -1));
    EXPECT_EQ(clear(30), std::tuple(30, 3, 2));
    EXPECT_EQ(clear(30), std::tuple(30, 3, 2));
    EXPECT_EQ(clear(24), std::tuple(30, 3, 2));
    play.SetStageMode(kEventMode);
    // Event mode keeps no record and selects no chapter; the reward booked in hard mode is still
    // waiting.
    EXPECT_EQ(clear(10), std::tuple(0, 0, 2));
}

TEST_F(Progress, LevelsAndKeysKeepTheirBounds) {
    auto& play = Enter();
    int points = 0;
    for (; play.GetPlayerLevel() < 11; ++points) play.AddPlayerExp();
    // One term for each of the ten steps from level 1 to level 11, 26 points together.
    EXPECT_EQ(points, 1 + 1 + 1 + 2 + 2 + 3 + 3 + 4 + 4 + 5);

    for (int i = 0; i < 90; ++i) play.AddSkinLevel(2);
    // Ninety additions stop at the highest hero level, 81.
    EXPECT_EQ(play.GetSkinLevel(2), 81);
    play.AddState(8, 3);
    EXPECT_EQ(saved::kStatLevel[8].Get(), 0);
    play.AddBoxKey(1);
    // Tells whether a key was there to spend. The second try fails and leaves the count at 0
    // instead of -1.
    EXPECT_TRUE(play.MinBoxKey(1));
    EXPECT_FALSE(play.MinBoxKey(1));
    EXPECT_EQ(play.GetBoxKey(1), 0);
}

TEST_F(Progress, ATrophyIsWonOnceAndANegativeIndexNever) {
    auto& play = Enter();
    EXPECT_TRUE(play.SetTrophyData(33));
    EXPECT_FALSE(play.SetTrophyData(33));
    EXPECT_FALSE(play.SetTrophyData(-1));
    // The trophies are stored as the decimal text of a 64-bit set, so trophy 33 alone is 2 to the
    // power 33.
    EXPECT_EQ(SecurityPlayerPrefs::GetString("TrophyData", ""), "8589934592");
    EXPECT_TRUE(play.SetTrophyData(63));
    // Trophy 63 uses the top bit, and an index is taken modulo 64, so 97 reads the bit of 33.
    EXPECT_TRUE(play.GetTrophyhave(63) && play.GetTrophyhave(33 + 64));
    EXPECT_FALSE(play.GetTrophyhave(-1));
}

TEST_F(Progress, ANewRelicTakesTheLowestEmptyPlaceAtLevelZero) {
    auto& play = Enter();
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(play.AddLBItem(0, 0));
    EXPECT_FALSE(play.AddLBItem(0, 0));
    play.ClearLBEQITEM(200);
    play.ClearLBEQITEM(3);
    // Raises the level of the empty place first, so that the 0 expected below proves that a new
    // relic resets it.
    play.AddLBEQITEMLevel(3);
    EXPECT_TRUE(play.AddLBItem(13, 4));
    // The stored number fits kind + 20 * grade: 13 + 4 * 20 = 93.
    EXPECT_EQ(play.GetLBEQITEM(3), 93);
    EXPECT_EQ(play.GetLBEQITEMLevel(3), 0);
    EXPECT_EQ(play.GetEmptyLBItem(), 200);
}

TEST_F(Progress, ASuspendedPlayerIsToldAndThenTheGameQuits) {
    // Stored ahead of the scene, so that the progress manager finds the ban when it starts.
    saved::kBan.Set(1818);
    Enter([](Node& node) {
        auto& printer = node.Add<MsgPrinter>();
        printer.MsgObj = node.Child().Hide();
        printer.MsgText = printer.MsgObj->Add<Label>();
    });
    const auto told_and_quit_after = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(1 / 60.0f);
        return std::pair(MsgPrinter::current->MsgObj->Shown(), app.quit_requested);
    };
    // The frames add up: nothing at 85, the message by 95, still running at 265 and quit by 275.
    // That puts the message near 1.5 seconds and the end near 4.5.
    EXPECT_EQ(told_and_quit_after(85), std::pair(false, false));
    EXPECT_EQ(told_and_quit_after(10), std::pair(true, false));
    EXPECT_EQ(told_and_quit_after(170), std::pair(true, false));
    EXPECT_EQ(told_and_quit_after(10), std::pair(true, true));
}

TEST_F(Progress, EverySceneStartsUnpaused) {
    // The scale is static and would carry a pause from one scene into the next unless entering a
    // scene reset it.
    Clock::SetScale(0);
    Enter();
    EXPECT_EQ(Clock::Scale(), 1);
}

}  // namespace
