// Modes and story steps reached at each level of progress, through the lobby and the story as a player finds them.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "lobby/story/story.h"
#include "support/closed_clock.h"
#include "text/language_mgr.h"

namespace {

using Entries = std::vector<std::pair<std::string, long long>>;

constexpr long long kEveryTrophy = (1ll << 34) - 1;

std::unique_ptr<Driver> Lobby(const ClosedClock& clock, const Entries& entries) {
    auto game = std::make_unique<Driver>(Driver::Options{.settings = clock.settings});
    game->Set("ID", "Tester");
    game->Set("TrophyData", kEveryTrophy);
    game->Set("TutoFir", 1010);
    for (const auto& [key, value] : entries) game->Set(key, value);
    game->Load("Lobby");
    game->Wait(1);
    return game;
}

/// Walks the hero that way until a character's prompt can be tapped, and taps it.
void Ask(Driver& game, const std::string& walk, const std::string& prompt) {
    game.Press(walk);
    const bool met = game.WaitUntil([&] { return game.CanTap(prompt); }, 5);
    game.Release(walk);
    ASSERT_TRUE(met);
    game.Tap(prompt);
}

/// Walks the hero left until Cinder offers hard mode, and takes her up on it.
void AskCinder(Driver& game) {
    ASSERT_NO_FATAL_FAILURE(Ask(game, "walk-left", "cinder-opens"));
    game.Tap("enter-hard-mode");
}

struct Level {
    int normal_progress, flow, mode;
    bool offered;  ///< Hard mode is offered once two normal chapters are cleared.
};

void EnterAndLeaveHardMode(const ClosedClock& clock, const Level& level) {
    auto game =
        Lobby(clock, {{"StageClearLevel0", level.normal_progress}, {"Stf", level.flow}, {"STAGEMODE", level.mode}});
    if (level.mode == 0) {
        EXPECT_EQ(game->Shows("hard-mode"), level.offered);
        ASSERT_NO_FATAL_FAILURE(AskCinder(*game));
        EXPECT_EQ(game->GetInt("STAGEMODE"), level.offered ? 1 : 0);
        game->Load("Lobby");
        game->Wait(1);
    }
    if (game->GetInt("STAGEMODE") == 1) {
        ASSERT_TRUE(game->CanTap("normal-mode")) << "the way back";
        game->Tap("normal-mode");
        EXPECT_EQ(game->GetInt("STAGEMODE"), 0);
        EXPECT_TRUE(game->CanTap("chapter"));
    }
    EXPECT_EQ(game->Shows("hard-mode"), level.offered);
    game->Tap("play");
    game->Wait(1);
    EXPECT_EQ(game->SceneName(), "main");
    EXPECT_EQ(game->GetInt("STAGEMODE"), 0) << "the run is a normal one";
}

TEST(ProgressJourney, HardModeIsEnteredOnlyOnceOfferedAndIsAlwaysLeftAgain) {
    const Level levels[] = {
        {12, 6, 0, false},
        {19, 9, 0, false},
        {20, 7, 0, true},
        // Saves that entered hard mode before it was offered.
        {12, 6, 1, false},
        {0, 21, 1, false},
    };
    const ClosedClock clock;
    for (const Level& level : levels) {
        SCOPED_TRACE("progress " + std::to_string(level.normal_progress) + ", mode " + std::to_string(level.mode));
        EXPECT_NO_THROW(EnterAndLeaveHardMode(clock, level));
    }
}

/// Walks the hero right until Wick offers the chapter list, opens it and closes it again.
void LookAtTheChapters(Driver& game) {
    ASSERT_NO_FATAL_FAILURE(Ask(game, "walk-right", "wick-opens"));
    game.Tap("chapters/frame/close");
}

TEST(ProgressJourney, TheCardBesidePlayShowsTheWaitingRunThatPlayResumes) {
    const auto chapter_name = [](int chapter) { return Msg(static_cast<int>(Msg::ChapterName0) + chapter); };
    const struct {
        int mode, level;   ///< Of the waiting run.
        bool looks;        ///< The chapter list is opened and closed again, which switches to its mode.
        const char* card;  ///< The one card shown beside Play.
        const char* flip;  ///< The mode flip on the card's corner, if any.
        int played_mode, played_level;
        Msg fight;  ///< What the banner that opens the fight says.
    } runs[] = {
        {0, 3, false, "chapter", "hard-mode", 0, 3, chapter_name(3)},
        {1, 1, false, "hard-chapter", "normal-mode", 1, 1, chapter_name(1)},
        {2, 1, false, "event-chapter", nullptr, 2, 1, Msg::Events},
        {1, 1, true, "hard-chapter", "normal-mode", 1, 1, chapter_name(1)},
        // While an event run waits, the list offers the normal chapters.
        {2, 1, true, "chapter", "hard-mode", 0, 0, chapter_name(0)},
    };
    const ClosedClock clock;
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.card) + (run.looks ? ", after a look at the chapters" : ""));
        auto game = Lobby(clock, {{"StageClearLevel0", 37},
                                  {"Stf", 21},
                                  {"STAGEMODE", run.mode},
                                  {"SNLEVEL" + std::to_string(run.mode), run.level},
                                  {"SNNUM", 3},
                                  {"FirstStart", 1}});
        game->Tap("continue/frame/close");  // Neither continued nor given up: the run still waits.
        if (run.looks) {
            ASSERT_NO_FATAL_FAILURE(LookAtTheChapters(*game));
        }
        for (const std::string card : {"chapter", "hard-chapter", "event-chapter"}) {
            EXPECT_EQ(game->Shows(card), card == run.card) << card;
        }
        for (const std::string flip : {"hard-mode", "normal-mode"}) {
            EXPECT_EQ(game->Shows(flip), run.flip && flip == run.flip) << flip;
        }
        const std::string name = game->Text(std::string(run.card) + "-name");
        const std::string progress = game->Text(std::string(run.card) + "-progress");
        if (run.played_mode == 2) {
            EXPECT_EQ(name, GetMsg(Msg::Events));
            EXPECT_EQ(progress, GetMsg(Msg::Equipment)) << "the event stage of the run";
        } else {
            EXPECT_EQ(name, std::to_string(run.played_level) + "." + GetMsg(Msg::Chapter));
        }

        game->Tap("play");
        ASSERT_TRUE(game->WaitUntil([&] { return game->SceneName() == "main"; }, 5));
        const std::string mode = std::to_string(run.played_mode);
        EXPECT_EQ(game->Text("start-title"), GetMsg(run.fight));
        EXPECT_EQ(game->Get("STAGEMODE"), mode);
        EXPECT_EQ(game->GetInt("SNLEVEL" + mode), run.played_level);
        EXPECT_EQ(game->Get("SNNUM"), "3") << "the waiting run is resumed";
    }
}

TEST(ProgressJourney, TheOpeningsPurseNeverTakesFromARicherPlayer) {
    struct Purse {
        int coins, gems, coins_after, gems_after;
    };
    // A new player's first fight pays a little, and a player whose story step was lost is told the opening again.
    const Purse purses[] = {
        {0, 0, 300, 1500}, {45, 2, 300, 1500}, {900'000, 90'000, 900'000, 90'000}, {299, 1501, 300, 1501}};
    for (const Purse& purse : purses) {
        SCOPED_TRACE(std::to_string(purse.coins) + " coins, " + std::to_string(purse.gems) + " gems");
        Driver game;
        game.Set("Stf", 1);
        game.Set("Coin", purse.coins);
        game.Set("Gem", purse.gems);
        game.Load("Story1");
        for (std::size_t page = 0; page < StoryChapterOf(1)->pages.size(); ++page) game.Tap("story-tap");
        game.Step();
        ASSERT_EQ(game.GetInt("Stf"), 2) << "the opening was told to its end";
        EXPECT_EQ(game.GetInt("Coin"), purse.coins_after);
        EXPECT_EQ(game.GetInt("Gem"), purse.gems_after);
    }
}

}  // namespace
