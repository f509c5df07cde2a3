// Choosing what the next run plays: chapters of both modes and the day's event stages.

#include <gtest/gtest.h>

#include <set>

#include "drive/driver.h"
#include "text/language_mgr.h"

namespace {

// Game seconds to let pass after loading the lobby before a test taps anything; a test that loads
// it again has to wait anew.
constexpr float kOpening = 0.6f;
// Sets the 34 bits 0 to 33. The long long is needed because the value does not fit 32 bits.
constexpr long long kEveryTrophy = (1ll << 34) - 1;

// The values are stored before the lobby loads, so it starts out with them. They come after the
// defaults, so a case may replace those. Each call builds a new Driver, which the caller owns.
std::unique_ptr<Driver> Lobby(const std::vector<std::pair<std::string, long long>>& saved) {
    auto game = std::make_unique<Driver>();
    game->Set("ID", "Tester");
    game->Set("TrophyData", kEveryTrophy);  // None to pop up over the lists.
    for (const auto& [key, value] : saved) game->Set(key, value);
    game->Load("Lobby");
    game->Wait(kOpening);
    return game;
}

// A full chapter has a text of its own without a count: 10 gives the cleared message, 7 gives the
// top stage message followed by " 7/10".
std::string Progress(int cleared) {
    return cleared == 10 ? GetMsg(Msg::ChapterCleared) : GetMsg(Msg::TopStage) + " " + std::to_string(cleared) + "/10";
}

TEST(Chapters, ACardIsLockedUntilTheChapterBeforeIsCleared) {
    struct Case {
        // Counts cleared stages over all chapters, ten to each: 37 means that chapters 0 to 2 are
        // cleared and chapter 3 stands at 7, so chapter 4 is the first locked one.
        int progress;
        std::vector<std::pair<int, int>> open;  ///< Chapter and its cleared stages.
        int first_locked;
        // Whether the square shows the buttons for the events and for hard mode; in the cases the
        // first comes with 10 stages and the second with 20.
        bool events, flip;
    };
    const Case cases[] = {
        {0, {{0, 0}}, 1, false, false},
        {10, {{0, 10}, {1, 0}}, 2, true, false},
        {20, {{1, 10}, {2, 0}}, 3, true, true},
        {37, {{0, 10}, {2, 10}, {3, 7}}, 4, true, true},
    };
    for (const Case& c : cases) {
        auto game = Lobby({{"StageClearLevel0", c.progress}});
        EXPECT_EQ(game->Shows("events"), c.events) << c.progress;
        EXPECT_EQ(game->Shows("hard-mode"), c.flip) << c.progress;
        game->Tap("chapter");
        for (const auto& [chapter, cleared] : c.open) {
            const std::string card = "normal-chapters-" + std::to_string(chapter);
            // A card outside the visible part of the list cannot be tapped, so it is brought into
            // view before CanTap is asked.
            game->ScrollTo(card);
            EXPECT_EQ(game->Text(card + "-progress"), Progress(cleared)) << card;
            EXPECT_TRUE(game->CanTap(card)) << card;
        }
        const std::string locked = "normal-chapters-" + std::to_string(c.first_locked);
        game->ScrollTo(locked);
        EXPECT_TRUE(game->Shows(locked + "/lock")) << locked;
        // Choosing an open chapter closes the list, so a list that stays up, with the chapter
        // number still at 0, shows that the tap was refused.
        game->Tap(locked);
        EXPECT_TRUE(game->Shows("chapters")) << locked;
        EXPECT_EQ(game->GetInt("SNLEVEL0"), 0) << locked;
    }
}

TEST(Chapters, AChosenChapterBecomesTheCurrentOne) {
    auto game = Lobby({{"StageClearLevel0", 37}});
    game->Tap("chapter");
    game->ScrollTo("normal-chapters-2");
    game->Tap("normal-chapters-2");
    EXPECT_FALSE(game->Shows("chapters"));
    EXPECT_EQ(game->GetInt("SNLEVEL0"), 2);
    EXPECT_EQ(game->Text("chapter-name"), "2." + GetMsg(Msg::Chapter));
    // The total of 37 puts chapter 3 at 7, but chapter 2 is complete, so the square shows it as
    // cleared.
    EXPECT_EQ(game->Text("chapter-progress"), Progress(10));
}

TEST(Chapters, AListOpensAtTheChosenChapterAndSwitchesToItsMode) {
    for (const int chapter : {0, 7, 15}) {
        // With 160 stages all of the chapters 0 to 15 are open, so whether a card can be tapped
        // depends here on where the list stands.
        auto game = Lobby({{"StageClearLevel0", 160}, {"SNLEVEL0", chapter}});
        game->Tap("chapter");
        EXPECT_TRUE(game->CanTap("normal-chapters-" + std::to_string(chapter))) << chapter;
        // The card five away, such as 2 for chapter 7, is unlocked too; that it cannot be tapped
        // proves the list was scrolled and does not show everything at once.
        EXPECT_FALSE(game->CanTap("normal-chapters-" + std::to_string(chapter == 0 ? 5 : chapter - 5))) << chapter;
    }
    // Hard mode keeps its own progress and chapter in the keys ending in 1. The 30 stages there
    // open chapter 3, and Stf at 21 lets the player in.
    auto game = Lobby({{"StageClearLevel0", 160}, {"StageClearLevel1", 30}, {"Stf", 21}, {"SNLEVEL1", 3}});
    game->Tap("hard-mode");
    game->Tap("enter-hard-mode");
    game->Tap("hard-chapter");
    EXPECT_EQ(game->GetInt("STAGEMODE"), 1);
    EXPECT_TRUE(game->CanTap("hard-chapters-3"));
    EXPECT_FALSE(game->Shows("normal-chapters-3"));
}

TEST(Chapters, HardModeOpensOnceTheStoryHasGoneFarEnough) {
    for (const int flow : {5, 6}) {
        // 25 stages are enough for the button to show in both passes, so Stf alone decides between
        // the refusal and the invitation.
        auto game = Lobby({{"StageClearLevel0", 25}, {"Stf", flow}});
        game->Tap("hard-mode");
        EXPECT_EQ(game->Text("hard-mode-text"), GetMsg(flow < 6 ? Msg::HardModeLocked : Msg::HardModeInvitation));
        if (flow < 6) {
            // The same button is tapped in both passes; before the story has reached 6 it must
            // leave the mode at 0.
            game->Tap("enter-hard-mode");
            EXPECT_EQ(game->GetInt("STAGEMODE"), 0);
            continue;
        }
        game->Tap("enter-hard-mode");
        EXPECT_EQ(game->GetInt("STAGEMODE"), 1);
        EXPECT_TRUE(game->Shows("hard-chapter"));
        EXPECT_FALSE(game->Shows("chapter"));
        game->Tap("normal-mode");
        EXPECT_EQ(game->GetInt("STAGEMODE"), 0);
        EXPECT_TRUE(game->Shows("chapter"));
    }
}

TEST(Chapters, ARunNeverStartsBeyondTheLastChapter) {
    // Clearing all 160 stages can leave the number at 16, one past the last chapter. The lobby has
    // to name 15 instead, and starting the run has to store 15.
    auto game = Lobby({{"StageClearLevel0", 160}, {"SNLEVEL0", 16}, {"Stf", 21}});
    EXPECT_EQ(game->Text("chapter-name"), "15." + GetMsg(Msg::Chapter));
    game->Tap("play");
    game->Wait(1);
    EXPECT_EQ(game->SceneName(), "main");
    EXPECT_EQ(game->GetInt("SNLEVEL0"), 15);
}

/// The event stages that the list shows, by name.
std::set<std::string> ShownEvents(Driver& game) {
    std::set<std::string> shown;
    // Which stages are on offer varies, so all five names are tried; the set makes the order in
    // which they are shown irrelevant.
    for (int stage = 0; stage < 5; ++stage) {
        const std::string name = "event-name-" + std::to_string(stage);
        if (game.Shows(name)) shown.insert(game.Text(name));
    }
    return shown;
}

TEST(Events, TheDayAloneChoosesThreeOfTheFiveStages) {
    std::set<std::set<std::string>> choices;
    // Days 1 and 17 come twice. Three different days can give at most three choices if a day
    // repeats its own, and at least two show that the day matters.
    for (const int day : {1, 1, 17, 17, 28}) {
        auto game = Lobby({{"StageClearLevel0", 10}, {"ToDayVal", day}});
        game->Tap("events");
        const auto shown = ShownEvents(*game);
        EXPECT_EQ(shown.size(), 3u) << day;
        choices.insert(shown);
    }
    EXPECT_GE(choices.size(), 2u);
    EXPECT_LE(choices.size(), 3u);
}

TEST(Events, ACardPlaysTwiceADayForEnergyAndThenForGems) {
    auto game = Lobby({{"StageClearLevel0", 10}, {"Energy", 30}, {"Gem", 150}});
    std::string card;
    // Looks for the first stage on offer today. The window is closed on each pass, also the
    // successful one, so the runs below open it afresh.
    for (int stage = 0; stage < 5 && card.empty(); ++stage) {
        game->Tap("events");
        if (game->Shows("event-" + std::to_string(stage))) card = "event-" + std::to_string(stage);
        game->Tap("event-list/close");
    }
    ASSERT_FALSE(card.empty());
    for (int run = 0; run < 2; ++run) {
        game->Tap("events");
        game->Tap(card);
        EXPECT_EQ(game->GetInt("STAGEMODE"), 2);
        // The card's name ends in its stage number, a single digit since stages run from 0 to 4:
        // "event-3" gives 3.
        EXPECT_EQ(game->GetInt("SNLEVEL2"), card.back() - '0');
        game->Wait(1);
        ASSERT_EQ(game->SceneName(), "main");
        // This load leaves the run; the second one brings up the lobby with the two values set in
        // between.
        game->Load("Lobby");  // The run is left at once.
        game->Set("SNNUM", -1);
        game->Set("FirstStart", 100);
        game->Load("Lobby");
        game->Wait(kOpening);
    }
    // Each of the two free runs took 10 of the 30.
    EXPECT_EQ(game->GetInt("Energy"), 10);

    // No free tries are left: the card offers one of the two that gems buy.
    game->Tap("events");
    game->Tap(card);
    EXPECT_TRUE(game->Shows("event-buy"));
    EXPECT_EQ(game->Text("event-bought"), "x2");
    game->Tap("event-buy-start");
    game->Wait(1);
    EXPECT_EQ(game->SceneName(), "main");
    // The bought run costs 100 of the 150 gems and, as the next check shows, no energy.
    EXPECT_EQ(game->GetInt("Gem"), 50);
    EXPECT_EQ(game->GetInt("Energy"), 10);
    // One of the two tries on sale is left.
    EXPECT_EQ(game->GetInt("STryCount3"), 1);
}

TEST(Events, ShortEnergyOpensTheShopAndShortGemsSayTheyAreShort) {
    // Energy is one short of the 10 that a run takes and gems are one short of the 100 for a
    // bought try. The zero counts leave the cards without free tries.
    auto game = Lobby({{"StageClearLevel0", 10},
                       {"Energy", 9},
                       {"Gem", 99},
                       {"STryCount0", 0},
                       {"STryCount1", 0},
                       {"STryCount2", 0}});
    game->Tap("events");
    std::string card;
    for (int stage = 0; stage < 5 && card.empty(); ++stage) {
        if (game->Shows("event-" + std::to_string(stage))) card = "event-" + std::to_string(stage);
    }
    game->Tap(card);
    EXPECT_TRUE(game->Shows("energy-shop"));
    EXPECT_EQ(game->Text("message-text"), GetMsg(Msg::NotEnoughEnergy));
    game->Tap("message-close");
    game->Tap("energy-shop/close");
    game->Set("Energy", 10);
    // The event list stayed open beneath the shop, so the card can be tapped again. With enough
    // energy it now goes on to the gem offer.
    game->Tap(card);
    game->Tap("event-buy-start");
    EXPECT_EQ(game->Text("message-text"), GetMsg(Msg::NotEnoughGems));
    EXPECT_EQ(game->SceneName(), "Lobby");
}

}  // namespace
