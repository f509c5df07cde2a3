// The back key pressed at odd moments: while a scene changes, under a loading cover, over the reset question, and in
// the title and the story, which have the options too.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "engine/scene/clock.h"
#include "support/closed_clock.h"

namespace {

using Entries = std::vector<std::pair<std::string, long long>>;

constexpr long long kEveryTrophy = (1ll << 34) - 1;
constexpr float kFrame = 1 / 60.f;

/// Games whose clock request fails.
struct Offline {
    std::unique_ptr<Driver> Open(const Entries& entries) {
        auto game = std::make_unique<Driver>(Driver::Options{.settings = clock.settings});
        game->Set("ID", "Tester");
        game->Set("TrophyData", kEveryTrophy);
        game->Set("TutoFir", 1010);
        for (const auto& [key, value] : entries) game->Set(key, value);
        return game;
    }

    ClosedClock clock;
};

/// The driver's commands, a line each.
void Script(Driver& game, const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) game.Command(line);
}

void Back(Driver& game) { game.TapKey("Escape"); }

/// A change of scene, and what the player must find once it is over.
struct Change {
    const char* name;
    Entries save;
    std::string lead_up;  ///< Ends as the change begins.
    int last_frame;       ///< The last frame after the lead-up at which a press still falls within the change.
    const char* scene;
    const char* offered;  ///< What the player can tap there.
};

/// Presses the back key that many frames after the lead-up, and looks at the game once the change is over.
void PressDuring(Offline& offline, const Change& change, int frame) {
    auto game = offline.Open(change.save);
    Script(*game, change.lead_up);
    game->Wait(static_cast<float>(frame) * kFrame);
    Back(*game);
    game->Wait(3);
    ASSERT_EQ(game->SceneName(), change.scene);
    EXPECT_EQ(Clock::Scale(), 1) << "nothing is paused";
    EXPECT_FALSE(game->Shows("options-window"));
    EXPECT_TRUE(game->CanTap(change.offered));
    if (std::string(change.scene) == "main") {
        EXPECT_EQ(game->GetInt("Energy"), 15);
    }
}

TEST(BackKeyJourney, APressWhileASceneChangesDoesNothingAndNoCoverWaitsOnAPause) {
    const Entries lobby = {{"Stf", 21}, {"Energy", 20}};
    const Entries run_waiting = {{"Stf", 21}, {"SNNUM", 3}, {"FirstStart", 5}};
    const Entries chapter_due = {{"Stf", 9}, {"SNLEVEL0", 3}, {"StageClearLevel0", 30}};
    const std::string play = "scene Lobby\nwait 1\ntap play", start = "scene Logo\nwait 1\ntap start";
    const Change changes[] = {
        {"a lobby entry", lobby, "scene Lobby", 27, "Lobby", "play"},
        {"a lobby entry with a run waiting", run_waiting, "scene Lobby", 27, "Lobby", "continue/yes"},
        {"the run's loading cover", lobby, play, 34, "main", "options"},
        // The run's cover, then the fight's cover of a story chapter that begins before the run.
        {"a story chapter's cover", chapter_due, play, 35, "Story1", "story-tap"},
        {"the title's cover", lobby, start, 34, "Lobby", "play"},
        {"the title's cover into the story", {{"Stf", 4}}, start, 34, "Story1", "story-tap"},
    };
    Offline offline;
    for (const Change& change : changes) {
        for (const int frame : {0, 1, 10, change.last_frame - 1, change.last_frame}) {
            SCOPED_TRACE(std::string(change.name) + ", frame " + std::to_string(frame));
            EXPECT_NO_THROW(PressDuring(offline, change, frame));
        }
    }
}

/// A scene, with what its save needs.
struct Place {
    const char* name;
    Entries save;
};

const Place kPlaces[] = {
    {"Logo", {{"Stf", 21}}},
    {"Story1", {{"Stf", 12}}},
    {"Lobby", {{"Stf", 21}}},
    {"main", {{"Stf", 21}}},
};

/// A journey played in each scene in turn, with a game of its own.
void InEveryPlace(void (*journey)(Offline&, const Place&)) {
    Offline offline;
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        EXPECT_NO_THROW(journey(offline, place));
    }
}

/// The scene's options, open, with the reset question over them.
std::unique_ptr<Driver> AskToReset(Offline& offline, const Place& place) {
    auto game = offline.Open(place.save);
    game->Load(place.name);
    game->Wait(1);
    game->Tap("options");
    game->Tap("reset");
    return game;
}

void CloseTheQuestion(Offline& offline, const Place& place) {
    auto game = AskToReset(offline, place);
    ASSERT_TRUE(game->CanTap("reset-prompt/yes"));
    Back(*game);
    EXPECT_FALSE(game->Shows("reset-prompt"));
    EXPECT_TRUE(game->CanTap("reset")) << "the options stay open";
    Back(*game);
    EXPECT_FALSE(game->Shows("options-window"));
    // Opened again, by the key and by the button, they show the options and no question.
    for (const bool by_key : {true, false}) {
        by_key ? Back(*game) : game->Tap("options");
        EXPECT_TRUE(game->CanTap("reset")) << by_key;
        EXPECT_FALSE(game->Shows("reset-prompt")) << by_key;
        Back(*game);
    }
    EXPECT_NE(game->Get("Stf"), "") << "nothing was wiped";
}

TEST(BackKeyJourney, APressClosesTheResetQuestionBeforeTheOptions) { InEveryPlace(CloseTheQuestion); }

/// Two presses of the back key that reach the game within one frame close two windows, one a frame.
void PressTwiceInAFrame(Offline& offline, const Place& place) {
    auto game = AskToReset(offline, place);
    ASSERT_TRUE(game->CanTap("reset-prompt/yes"));
    for (const bool down : {true, false, true, false}) game->game.engine.Post(KeyEvent{Key::Escape, down});
    game->Step();
    EXPECT_FALSE(game->Shows("reset-prompt")) << "the first press closes the question at once";
    EXPECT_TRUE(game->Shows("options-window")) << "the second waits for the next frame";
    game->Step();
    EXPECT_FALSE(game->Shows("options-window"));
    EXPECT_EQ(Clock::Scale(), 1);
    EXPECT_NE(game->Get("Stf"), "") << "nothing was wiped";
}

TEST(BackKeyJourney, EveryPressWithinOneFrameClosesAWindow) { InEveryPlace(PressTwiceInAFrame); }

void OpenAndCloseTheOptions(Offline& offline, const Place& place) {
    auto game = offline.Open(place.save);
    game->Load(place.name);
    game->Wait(1);
    Back(*game);
    ASSERT_TRUE(game->CanTap("quit"));
    EXPECT_EQ(Clock::Scale(), 0);
    Back(*game);
    EXPECT_FALSE(game->Shows("options-window"));
    EXPECT_EQ(Clock::Scale(), 1);
    game->Tap("options");
    game->Tap("quit");
    EXPECT_TRUE(game->app.quit_requested);
}

TEST(BackKeyJourney, EverySceneOpensAndClosesItsOptionsAndPausesWhileTheyAreOpen) {
    InEveryPlace(OpenAndCloseTheOptions);
}

}  // namespace
