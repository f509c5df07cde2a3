// The lobby's start: what entering it offers, and how a run is started from it.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "text/language_mgr.h"

namespace {

// Checks what the lobby does on entry with a given save, and what its play, continue and reset
// buttons then change. Each test builds a fresh game, writes the save, and only then enters, since
// the lobby acts on those values as it opens. Some results are read right after a tap or a single
// step, others after the wait for the next scene. Most tests start from a named player, because a
// missing name changes what the lobby asks.
constexpr float kOpening = 0.6f;  // The cover over a lobby entry.
constexpr float kLoading = 1;

/// A player with a name, so that the lobby does not ask for one.
std::unique_ptr<Driver> Player() {
    auto game = std::make_unique<Driver>();
    game->Set("ID", "Tester");
    return game;
}

// Loads the lobby and waits until its cover is gone, so that the taps that follow reach the
// buttons. Values the entry should act on must be set before this call.
void Enter(Driver& game) {
    game.Load("Lobby");
    game.Wait(kOpening);
}

TEST(LobbyStart, PlayingCostsFiveEnergyOrOpensTheEnergyShop) {
    // One below the price, the exact price and more than enough: 5 must be accepted and leave 0.
    for (const int energy : {4, 5, 12}) {
        auto game = Player();
        game->Set("Energy", energy);
        Enter(*game);
        game->Tap("play");
        if (energy < 5) {
            EXPECT_EQ(game->Text("message-text"), GetMsg(Msg::NotEnoughEnergy));
            EXPECT_TRUE(game->Shows("energy-shop"));
            // Waits as long as a run would need to load, to show that the refused tap did not
            // start one after all.
            game->Wait(kLoading);
            EXPECT_EQ(game->SceneName(), "Lobby");
            EXPECT_EQ(game->GetInt("Energy"), energy);
            continue;
        }
        EXPECT_EQ(game->GetInt("Energy"), energy - 5);
        EXPECT_EQ(game->GetInt("SNNUM"), 0);
        game->Wait(kLoading);
        EXPECT_EQ(game->SceneName(), "main");
    }
}

// Continuing from the prompt keeps all 10 energy. Resuming with the play button costs the usual 5,
// yet the run still goes on at SNNUM 3 and does not start over.
TEST(LobbyStart, AnUnfinishedRunIsContinuedForFreeOrGivenUp) {
    enum class Answer { Continue, Play, GiveUp };
    for (const Answer answer : {Answer::Continue, Answer::Play, Answer::GiveUp}) {
        auto game = Player();
        game->Set("SNNUM", 3);
        game->Set("FirstStart", 7);
        game->Set("RankPoint", 80);
        game->Set("Energy", 10);
        Enter(*game);
        ASSERT_TRUE(game->CanTap("continue/yes"));
        switch (answer) {
            case Answer::Continue: game->Tap("continue/yes"); break;
            case Answer::Play:
                game->TapKey("Escape");  // The prompt goes; the play button resumes the run too, at a price.
                game->Tap("play");
                break;
            case Answer::GiveUp:
                game->Tap("continue/no");
                // Giving up is asked about a second time, and the run is dropped after this
                // answer.
                game->Tap("give-up/yes");
                break;
        }
        game->Wait(kLoading);
        if (answer == Answer::GiveUp) {
            EXPECT_EQ(game->SceneName(), "Lobby");
            EXPECT_EQ(game->GetInt("FirstStart"), 100);
            EXPECT_EQ(game->GetInt("SNNUM"), -1);
            EXPECT_EQ(game->GetInt("RankPoint"), 0);
            // The score of the abandoned run is not lost: its 80 points move to BestRankP, and
            // RankPoint goes back to 0.
            EXPECT_EQ(game->GetInt("BestRankP"), 80);
            continue;
        }
        EXPECT_EQ(game->SceneName(), "main");
        EXPECT_EQ(game->GetInt("SNNUM"), 3);
        EXPECT_EQ(game->GetInt("Energy"), answer == Answer::Play ? 5 : 10);
    }
}

TEST(LobbyStart, ARunLeftAtItsEndStartsAfresh) {
    auto game = Player();
    game->Set("SNNUM", 12);
    game->Set("FirstStart", 7);
    Enter(*game);
    game->Tap("continue/yes");
    // One step is enough, as the values are reset before the next scene has loaded.
    game->Step();
    EXPECT_EQ(game->GetInt("SNNUM"), 0);
    EXPECT_EQ(game->GetInt("FirstStart"), 100);
}

// A named player is offered registration for 400 against a best of 300, but not for 120. Without a
// name even 10 is offered. An offered score stays in RankPoint, while one that is not offered is
// cleared.
TEST(LobbyStart, TheLastScoreIsOfferedForRegistrationOnlyWhenItIsNewOrNameless) {
    struct Case {
        std::string name;
        int score, best;
        bool offered;
        int score_after, best_after;
    };
    const Case cases[] = {
        {"Tester", 120, 300, false, 0, 120},
        {"Tester", 400, 300, true, 400, 300},
        {"", 10, 300, true, 10, 300},
    };
    for (const Case& c : cases) {
        // Built without the helper, which would give the nameless case a name.
        Driver game;
        if (!c.name.empty()) game.Set("ID", c.name);
        game.Set("RankPoint", c.score);
        game.Set("BestRankP", c.best);
        Enter(game);
        EXPECT_EQ(game.Shows("score-window"), c.offered) << c.score;
        EXPECT_EQ(game.GetInt("RankPoint"), c.score_after);
        EXPECT_EQ(game.GetInt("BestRankP"), c.best_after);
    }
}

// The entry itself puts the mode back from 2 to 0 and picks the chapter from the cleared level: 37
// selects chapter 3.
TEST(LobbyStart, ComingBackFromAnEventSelectsTheNextNormalChapter) {
    auto game = Player();
    game->Set("STAGEMODE", 2);
    game->Set("StageClearLevel0", 37);
    Enter(*game);
    EXPECT_EQ(game->GetInt("STAGEMODE"), 0);
    EXPECT_EQ(game->GetInt("SNLEVEL0"), 3);
    EXPECT_EQ(game->Text("chapter-name"), "3." + GetMsg(Msg::Chapter));
}

TEST(LobbyStart, TheWipeAsksFirstAndThenStartsOverAtTheTitle) {
    auto game = Player();
    game->Set("Coin", 900);
    game->Set("Stf", 12);
    game->Set("SoundOnOff", 0);
    Enter(*game);
    game->Tap("options");
    game->Tap("reset");
    game->Tap("reset-prompt/no");
    // Refusing must leave the save alone; the coins stand for the rest of it.
    EXPECT_EQ(game->GetInt("Coin"), 900);
    game->Tap("reset");
    game->Tap("reset-prompt/yes");
    game->Step();
    EXPECT_EQ(game->SceneName(), "Logo");
    // The wipe takes the settings and the name along with the progress. The keys must read as
    // empty, not as zero.
    for (const char* key : {"Coin", "Stf", "ID", "SoundOnOff"}) EXPECT_EQ(game->Get(key), "") << key;
}

}  // namespace
