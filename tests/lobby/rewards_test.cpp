// The lobby's rewards, the energy shop, the trophies and the back key.

#include <gtest/gtest.h>

#include <utility>

#include "fight/hud/combo_manager.h"
#include "lobby/progress/rewards.h"
#include "lobby_fixture.h"
#include "text/language_mgr.h"

namespace {

// Drives the lobby through taps and keys on a simulated game and checks what each reward pays,
// against both the screen and the saved values. The idle reward is first computed directly for
// given minutes, then claimed through its window. Most later tests write the save, enter the lobby
// so that it acts on those values, then tap and read the save back. An entry keeps the values it
// is not given, so state carries over between entries in one test. Waits stand for videos, timed
// cards and the pause before a trophy, so their lengths matter.
TEST(IdleReward, PaysForTheMinutesAndMoreForAVideo) {
    struct Case {
        int minutes, coins, scrolls;
        int watched_coins, watched_scrolls;
    };
    // Every row pays 40 coins a minute, and half as much again for a video: 30 minutes give 1200
    // or 1800. Plain scrolls come four to each full half hour, so 10 minutes give none. The
    // watched rows fit half hours times 1.5, rounded to the nearest whole with ties going to the
    // even number, times four: 1, 3 and 5 half hours make 1.5, 4.5 and 7.5, then 2, 4 and 8, hence
    // 8, 16 and 32 scrolls. Pay stops growing at 4320 minutes, and a negative time pays nothing.
    const Case cases[] = {
        {10, 400, 0, 600, 0},
        {30, 1200, 4, 1800, 8},
        {90, 3600, 12, 5400, 16},
        {150, 6000, 20, 9000, 32},
        {4320, 172800, 576, 259200, 864},
        // Out of bounds only in a damaged save.
        {999'999'999, 172800, 576, 259200, 864},
        {-30, 0, 0, 0, 0},
    };
    const auto total = [](const IdleReward& reward) {
        int sum = 0;
        for (const int count : reward.scrolls) sum += count;
        return sum;
    };
    for (const Case& c : cases) {
        const IdleReward plain = IdleReward::Plain(c.minutes), watched = IdleReward::Watched(c.minutes);
        EXPECT_EQ(plain.coins, c.coins) << c.minutes;
        EXPECT_EQ(total(plain), c.scrolls) << c.minutes;
        EXPECT_EQ(watched.coins, c.watched_coins) << c.minutes;
        EXPECT_EQ(total(watched), c.watched_scrolls) << c.minutes;
    }
    // Dealt out over the kinds in turn.
    const std::array<int, 6> dealt{2, 2, 1, 1, 1, 1};
    // Eight scrolls over six kinds: one each, and the two left over go to the first two kinds.
    EXPECT_EQ(IdleReward::Watched(30).scrolls, dealt);
    // 576 scrolls divide evenly, 96 to each of the six kinds, so the last kind gets as many as the
    // first.
    EXPECT_EQ(IdleReward::Plain(4320).scrolls[5], 96);
}

struct Rewards : LobbyTest {};

// The saved RewardSeond counts minutes here: 9 is one short of an offer, and 30 pays 30 * 40 =
// 1200 coins.
TEST_F(Rewards, TheIdleRewardIsOfferedFromTenMinutesAndClaimedOnce) {
    Enter({{"RewardSeond", 9}});
    EXPECT_FALSE(game.Shows("idle"));
    Enter({{"RewardSeond", 30}, {"Coin", 5}});
    Open("idle");
    EXPECT_EQ(game.Text("idle-coin-amount"), "1200");
    // Four scrolls reach kinds 0 to 3 with one each, so kind 4 has no entry in the window.
    EXPECT_TRUE(game.Shows("idle-scroll-3"));
    EXPECT_FALSE(game.Shows("idle-scroll-4"));
    game.Tap("idle-claim");
    EXPECT_EQ(Int("Coin"), 1205);
    EXPECT_EQ(Int("Scrollcount3"), 1);
    // Setting the time back to zero is what keeps the same minutes from being claimed twice.
    EXPECT_EQ(Int("RewardSeond"), 0);
    EXPECT_FALSE(game.Shows("idle"));
}

// Skipping must cost the player nothing: the minutes stay at 30 and the reward stays on screen,
// still to be claimed. A finished video pays 1800 coins in place of the plain 1200 and uses up the
// minutes.
TEST_F(Rewards, AVideoPaysTheLargerRewardOnlyWhenWatchedToTheEnd) {
    for (const bool watched : {false, true}) {
        Enter({{"RewardSeond", 30}, {"Coin", 0}});
        Open("idle");
        game.Tap("idle-watch");
        if (watched) {
            game.Wait(3.5f);
        } else {
            game.Tap("ad-skip");
        }
        EXPECT_EQ(Int("Coin"), watched ? 1800 : 0);
        EXPECT_EQ(Int("RewardSeond"), watched ? 0 : 30);
        EXPECT_EQ(game.Shows("idle-reward"), !watched);
    }
}

// The reward is paid on entry, before any tap: energy goes from 10 to 15 and gems from 0 to 100.
// StageReward then becomes -1, which marks it as paid. Cleared levels 20 and 30 bring up the
// review prompt as well, while 25 does not.
TEST_F(Rewards, AClearedChapterIsPaidOnceAndSometimesAsksForAReview) {
    for (const int level : {20, 25, 30}) {
        Enter({{"StageReward", 2}, {"StageClearLevel0", level}, {"Energy", 10}, {"Gem", 0}});
        EXPECT_TRUE(game.Shows("clear-reward"));
        EXPECT_EQ(game.Text("clear-reward-chapter"), "2");
        EXPECT_EQ(Int("Energy"), 15);
        EXPECT_EQ(Int("Gem"), 100);
        EXPECT_EQ(Int("StageReward"), -1);
        EXPECT_EQ(game.Shows("review"), level != 25) << level;
        // The card goes away by itself, without a tap.
        game.Wait(3);
        EXPECT_FALSE(game.Shows("clear-reward"));
    }
    // Entering again with the save as it stands must not pay a second time, so the gems stay at
    // the 100 of the last round.
    Enter();
    EXPECT_FALSE(game.Shows("clear-reward"));
    EXPECT_EQ(Int("Gem"), 100);
}

TEST_F(Rewards, WritingAReviewWinsTheLastTrophy) {
    game.Set("TrophyData", 0);
    Enter({{"StageReward", 1}, {"StageClearLevel0", 20}});
    // Cleared again after the entry, so that trophy 33 is sure to be missing when the prompt is
    // answered.
    game.Set("TrophyData", 0);
    game.Tap("review/yes");
    EXPECT_EQ(game.app.opened_urls.size(), 1u);
    EXPECT_TRUE(game.Shows("trophy"));
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0 + 33));
}

// A refill trades 100 gems for 20 energy and may pass the 40 shown as the full amount: 38 becomes
// 58. The second try has no gems left and changes nothing. A finished video adds 5, from 58 to 63,
// again above 40.
TEST_F(Rewards, TheEnergyShopSellsForGemsOrAWatchedVideo) {
    Enter({{"Energy", 38}, {"Gem", 100}}, "energy-plus");
    game.Tap("refill");
    EXPECT_EQ(PopUp(), GetMsg(Msg::PurchaseSuccess));
    EXPECT_EQ(Int("Energy"), 58) << "no cap for what is bought";
    EXPECT_EQ(Int("Gem"), 0);
    EXPECT_EQ(game.Text("energy"), "58/40");
    game.Tap("refill");
    EXPECT_EQ(PopUp(), GetMsg(Msg::NotEnoughGems));
    EXPECT_EQ(Int("Energy"), 58);

    game.Tap("watch");
    game.Tap("ad-skip");
    EXPECT_EQ(Int("Energy"), 58);
    // A skipped video gives no energy and no message either.
    EXPECT_EQ(PopUp(), "");
    game.Tap("watch");
    game.Wait(3.5f);
    EXPECT_EQ(PopUp(), GetMsg(Msg::EnergyRestored));
    EXPECT_EQ(Int("Energy"), 63);
}

TEST_F(Rewards, TheVideoBonusWaitsForTheNextRun) {
    Enter();
    game.Tap("ads-item");
    game.Wait(3.5f);
    EXPECT_EQ(Int("AdsItem"), 77);
    EXPECT_TRUE(game.Shows("ads-item-pending"));
    // The first bonus is still pending, so this tap must not start another video.
    game.Tap("ads-item");
    EXPECT_FALSE(game.Shows("ad")) << "one bonus at a time";
}

// TrophyData holds one bit for each trophy, and the share is taken of 34: one bit is 1/34, shown
// as 3%, and the lowest 17 bits are 50%. PlayTime is in minutes, so 125 reads as 2h5m.
TEST_F(Rewards, TheTrophyBookShowsWhatIsOwnedAndWhatIsStillToWin) {
    struct Case {
        long long owned;
        std::string share;
    };
    const Case cases[] = {{0, "0%"}, {1, "3%"}, {(1ll << 17) - 1, "50%"}};
    for (const Case& c : cases) {
        Enter({{"PlayTime", 125}, {"TrophyData", c.owned}}, "trophies");
        EXPECT_EQ(game.Text("trophy-share"), GetMsg(Msg::Collected) + " : " + c.share);
        EXPECT_EQ(game.Text("play-time"), GetMsg(Msg::PlayTime) + ":2h5m");
    }
    // The last case left trophies 0 to 16 owned, so 0 stands for an owned trophy and 20 for a
    // missing one, which shows its condition but no name.
    game.ScrollTo("trophy-0");
    game.Tap("trophy-0");
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0));
    game.ScrollTo("trophy-20");
    game.Tap("trophy-20");
    EXPECT_EQ(game.Find("trophy-name")->Get<Label>()->text, "") << "a missing trophy keeps its name";
    EXPECT_EQ(game.Text("trophy-condition"), GetMsg(Msg::TrophyCondition0 + 20));
}

// Trophies 27 and 28 are both due, and the test follows how the second is held back: first by the
// pop-up of the first, then by an open window.
TEST_F(Rewards, TrophiesComeOneAtATimeAndEachNeedsTwoTaps) {
    game.Set("TrophyData", 0);
    Enter({{"Coin", 1000}});
    game.Set("TrophyData", 0);
    game.Wait(1.1f);
    ASSERT_TRUE(game.Shows("trophy"));
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0 + 27));
    game.Wait(2);
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0 + 27)) << "the game waits while it shows";
    game.Tap("trophy-tap");
    // The first tap leaves the pop-up standing; it takes the second to close it.
    EXPECT_TRUE(game.Shows("trophy"));
    game.Tap("trophy-tap");
    EXPECT_FALSE(game.Shows("trophy"));

    // The next waits while a window is open.
    Open("trophies");
    game.Wait(2);
    EXPECT_FALSE(game.Shows("trophy"));
    game.Tap("trophy-book/close");
    game.Wait(2);  // The hands are still from the second look after the tap.
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0 + 28));
}

// Six presses half a second apart span three seconds, well over the 1.1 after which a trophy shows
// in an idle lobby. Each press must therefore start the wait anew.
TEST_F(Rewards, ATrophyWaitsUntilThePlayerHasPressedNothingForAWhile) {
    Enter({{"Coin", 1000}});
    game.Set("TrophyData", 0);
    for (int press = 0; press < 6; ++press) {
        game.TapKey("l");
        game.Wait(0.5f);
        ASSERT_FALSE(game.Shows("trophy")) << "a tap on its way would land on the pop-up";
    }
    game.Wait(2);
    EXPECT_TRUE(game.Shows("trophy"));
}

TEST(FightTrophies, AHundredHitsInARowWinTheFirstComboTrophyDuringTheFight) {
    Driver game;
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("Coin", 100000);  // A lobby trophy, which the fight leaves for the lobby.
    game.Load("main");
    // The hits go straight to the running fight's manager, so the scene has to be loaded first.
    // Ninety-nine is one short of the trophy, and the count must outlast the wait below for the
    // next hit to be the hundredth.
    for (int hit = 0; hit < 99; ++hit) ComboManager::current->AddCombo();
    game.Wait(1.1f);
    EXPECT_FALSE(game.Shows("trophy"));
    ComboManager::current->AddCombo();
    game.Wait(1.1f);
    ASSERT_TRUE(game.Shows("trophy"));
    EXPECT_EQ(game.Text("trophy-name"), GetMsg(Msg::TrophyName0 + 16));
}

TEST_F(Rewards, TheBackKeyClosesOneWindowAtATimeTheUpperFirst) {
    Enter({{"StageClearLevel0", 10}, {"Energy", 0}}, "events");
    // Taps the events in turn until one is refused for lack of energy, which opens the shop over
    // the list. The test need not know which event can be tapped.
    for (int stage = 0; stage < 5 && !game.Shows("energy-shop"); ++stage) {
        if (game.CanTap("event-" + std::to_string(stage))) game.Tap("event-" + std::to_string(stage));
    }
    // Called to clear the refusal's message, not for its text; otherwise the first Escape would
    // close the message and not the shop.
    PopUp();
    ASSERT_TRUE(game.Shows("energy-shop") && game.Shows("event-list"));
    game.TapKey("Escape");
    EXPECT_FALSE(game.Shows("energy-shop"));
    EXPECT_TRUE(game.Shows("event-list"));
    game.TapKey("Escape");
    EXPECT_FALSE(game.Shows("event-list"));
    // With no window left to close, the back key opens the options, and the next press closes
    // them.
    game.TapKey("Escape");
    EXPECT_TRUE(game.Shows("options-window"));
    game.TapKey("Escape");
    EXPECT_FALSE(game.Shows("options-window"));
}

TEST_F(Rewards, TheBackKeyClosesAMessageOrACardBeforeTheWindowUnderIt) {
    // A refusal's message, and the card of a video that is playing.
    constexpr std::pair<const char*, const char*> kTappedAndOver[] = {{"refill", "message-text"}, {"watch", "ad-skip"}};
    for (const auto& [tapped, over] : kTappedAndOver) {
        Enter({{"Gem", 0}, {"Energy", 20}}, "energy-plus");
        game.Tap(tapped);
        ASSERT_TRUE(game.Shows(over)) << tapped;
        game.TapKey("Escape");
        EXPECT_FALSE(game.Shows(over)) << tapped;
        EXPECT_TRUE(game.Shows("energy-shop")) << tapped;
        // Leaving a video by the back key counts as skipping it, so no energy is paid.
        EXPECT_EQ(Int("Energy"), 20) << tapped;
        game.TapKey("Escape");
        EXPECT_FALSE(game.Shows("energy-shop")) << tapped;
    }
}

}  // namespace
