// A player's way through the title, the story and the lobby, played through the real scenes.

#include <gtest/gtest.h>

#include <set>

#include "drive/driver.h"
#include "engine/input/input.h"
#include "engine/ui/controls.h"
#include "fight/stage/stage_manager.h"
#include "lobby/progress/lobby_time_saver.h"
#include "lobby/story/story.h"
#include "support/date_page.h"
#include "support/temp_folder.h"
#include "text/language_mgr.h"

namespace {

constexpr float kBotTurn = 300;  // Game seconds the fair player gets in one go.
constexpr int kTurns = 40;
constexpr float kGlance = 0.4f;  // A short turn, after which the journey looks at the game.
constexpr float kPatience = 10;  // Game seconds, each frame taking a real millisecond or more.
constexpr long long kEveryTrophy = (1ll << 34) - 1;

/// Lets the fair player play in short turns until `done`, for at most `seconds` of game time.
bool PlayUntil(Driver& game, const std::function<bool()>& done, float seconds = kBotTurn) {
    for (float played = 0; played < seconds && !done(); played += kGlance) game.Bot(kGlance);
    return done();
}

TEST(ShellJourney, ANewPlayerGoesFromTheTitleToTheLobbyByInputAlone) {
    Driver game;
    game.Load("Logo");
    std::vector<std::string> scenes{"Logo"};
    long long coins = 0;  // What the first fight paid.
    for (int turn = 0; turn < kTurns && game.SceneName() != "Lobby"; ++turn) {
        game.Bot(kBotTurn);
        if (game.SceneName() == scenes.back()) continue;
        if (scenes.back() == "main") coins = game.GetInt("Coin");
        scenes.push_back(game.SceneName());
    }
    // The opening story, its first fight, two more chapters, and then the lobby.
    const std::vector<std::string> expected{"Logo", "Story1", "main", "Story1", "Lobby"};
    EXPECT_EQ(scenes, expected);
    EXPECT_EQ(game.GetInt("Stf"), 3);
    EXPECT_EQ(game.Get("TutoFir"), "1010");
    EXPECT_EQ(game.GetInt("Coin"), std::max(300ll, coins)) << "the story's purse tops up what the first fight paid";
    game.Wait(1);
    EXPECT_TRUE(game.Shows("play"));
    EXPECT_TRUE(game.Faults().empty());
}

/// Stands in for a run that clears the selected chapter, as the fight's result leaves it, and comes back to the
/// lobby.
void ClearTheChapter(Driver& game) {
    const int chapter = game.GetInt("SNLEVEL0");
    game.Set("StageClearLevel0", 10 * (chapter + 1));
    game.Set("SNLEVEL0", chapter + 1);
    game.Set("SNNUM", -1);
    game.Set("FirstStart", 100);
    game.Load("Lobby");
}

TEST(ShellJourney, TheWholeStoryIsToldOnceAndInOrder) {
    Driver game;
    game.Set("ID", "Tester");
    game.Set("TrophyData", kEveryTrophy);
    game.Set("TutoFir", 1010);
    game.Set("Energy", 1000);
    game.Load("Logo");
    std::vector<int> told;
    std::string title;
    for (int turn = 0; turn < 2000 && game.GetInt("Stf") < 21; ++turn) {
        const std::string scene = game.SceneName();
        // A chapter that follows another reloads the story scene, so each is told by its title.
        if (scene == "Story1" && game.Text("story-title") != title) {
            title = game.Text("story-title");
            told.push_back(game.GetInt("Stf"));
            ASSERT_EQ(title, GetMsg(StoryChapterOf(told.back())->title));
        }
        if (scene == "main" && game.GetInt("Stf") == 0) {
            // The first fight is the tutorial's; its result leads back into the story.
            game.Set("SNNUM", -1);
            game.Set("FirstStart", 100);
            game.Set("Stf", 1);
            game.Load("Story1");
            continue;
        }
        if (scene == "main") {
            ASSERT_TRUE(StageManager::current) << "a run was about to begin";
            ClearTheChapter(game);
            continue;
        }
        game.Bot(kGlance);
    }
    std::vector<int> chapters;
    for (const StoryChapter& chapter : StoryChapters()) chapters.push_back(chapter.flow);
    EXPECT_EQ(told, chapters);
    EXPECT_EQ(game.GetInt("Stf"), 21);
}

int LocalDay(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local.tm_mday;
}

struct ClockJourney : testing::Test {
    std::unique_ptr<Driver> Open() { return Open(save.path()); }
    std::unique_ptr<Driver> Open(const std::filesystem::path& folder) {
        auto game = std::make_unique<Driver>(Driver::Options{.save = folder, .settings = page.settings});
        game->Set("ID", "Tester");
        game->Set("TrophyData", kEveryTrophy);
        return game;
    }
    void Enter(Driver& game) {
        game.Load("Lobby");
        const std::string now = LobbyTimeSaver::TimeText(page.Now());
        ASSERT_TRUE(game.WaitUntil([&] { return game.Get("OLD_LOGIN_TIME") == now; }, kPatience, true));
        game.Wait(1);
    }

    TempFolder save;
    DatePage page;
};

TEST_F(ClockJourney, EnergyTheIdleRewardAndTheDayFollowThePagesClock) {
    {
        auto game = Open();
        game->Set("Energy", 5);
        Enter(*game);
        EXPECT_FALSE(game->Shows("idle")) << "nothing has gathered yet";
        game->Tap("play");  // Spends the last five.
        game->Wait(1);
        ASSERT_EQ(game->SceneName(), "main");
    }

    // The player comes back after an hour and a half, on the same day.
    page.SetTime(DatePage::kStart + 90 * 60 + 40);
    {
        auto game = Open();
        game->Set("SNNUM", -1);
        game->Set("FirstStart", 100);
        game->Set("STryCount0", 0);
        game->Set("ToDayVal", LocalDay(DatePage::kStart));  // The first visit only starts the count.
        Enter(*game);
        EXPECT_EQ(game->Text("energy"), "14/40");
        EXPECT_EQ(game->GetInt("STryCount0"), 0) << "the same day";
        game->Load("Lobby");  // The icon is decided as the lobby opens.
        game->Wait(1);
        game->Tap("idle");
        EXPECT_EQ(game->Text("idle-time"),
                  GetMsg(Msg::CumulativeTime) + " : 1" + GetMsg(Msg::HoursUnit) + " 31" + GetMsg(Msg::MinutesUnit));
        game->Tap("idle-claim");
        EXPECT_EQ(game->GetInt("Coin"), 40 * 91);
        EXPECT_EQ(game->GetInt("Scrollcount0"), 2);
        EXPECT_FALSE(game->Shows("idle"));
    }

    // The next day: the event tries come back, and the energy has filled up to the cap.
    page.SetTime(DatePage::kStart + 26 * 3600);
    {
        auto game = Open();
        game->Set("BestRankP", 400);
        Enter(*game);
        EXPECT_EQ(game->Text("energy"), "40/40");
        EXPECT_EQ(game->GetInt("STryCount0"), 2);
        EXPECT_EQ(game->GetInt("BestRankP"), 0);
        EXPECT_EQ(game->GetInt("ToDayVal"), LocalDay(page.Now()));
        EXPECT_EQ(game->Text("energy-timer"), "") << "no countdown at the cap";
    }
}

constexpr std::time_t kHour = 3600, kDay = 24 * kHour;

TEST_F(ClockJourney, AClockSetBackCreditsNothingAndOwesNothing) {
    struct Visit {
        std::time_t at;
        int energy_before, minutes_before;  ///< -1 leaves the idle minutes as they are.
        int energy, seconds, minutes;
        const char* countdown;
    };
    struct Case {
        const char* what;
        std::time_t last_visit;
        int stored_seconds, stored_minutes;
        std::vector<Visit> visits;
    };
    const std::time_t start = DatePage::kStart;
    const Case cases[] = {
        {"a clock a month ahead, then set right",
         start,
         0,
         0,
         {{start + 30 * kDay, 10, -1, 40, 0, 4320, ""},
          {start + 1000, 10, 0, 10, 0, 0, "12:0"},  // The idle reward was claimed in between.
          {start + 2000, 10, -1, 12, 0, 17, "12:0"}}},
        {"an hour back", start + kHour, 300, 50, {{start, 10, -1, 10, 300, 50, "7:0"}}},
        {"a debt that an earlier game stored", start, -2'592'000, -43'200, {{start + 1000, 10, -1, 12, 0, 17, "12:0"}}},
    };
    for (const auto& [what, last_visit, stored_seconds, stored_minutes, visits] : cases) {
        TempFolder folder;
        {
            auto game = Open(folder.path());
            game->Set("OLD_LOGIN_TIME", LobbyTimeSaver::TimeText(last_visit));
            game->Set("EnergySeond", stored_seconds);
            game->Set("RewardSeond", stored_minutes);
        }
        for (const Visit& visit : visits) {
            page.SetTime(visit.at);
            auto game = Open(folder.path());
            game->Set("Energy", visit.energy_before);
            if (visit.minutes_before >= 0) game->Set("RewardSeond", visit.minutes_before);
            Enter(*game);
            const auto told = [&] {
                return std::tuple(game->Text("energy"), game->GetInt("EnergySeond"), game->GetInt("RewardSeond"),
                                  game->Text("energy-timer"));
            };
            EXPECT_EQ(told(), std::tuple(std::to_string(visit.energy) + "/40", visit.seconds, visit.minutes,
                                         std::string(visit.countdown)))
                << what << ", at " << visit.at - start << " s";
        }
    }
}

TEST_F(ClockJourney, TheDailyResetComesOnceForEachLaterDate) {
    struct Visit {
        std::time_t at;
        int tries_before;  ///< The event tries left when the lobby opens.
        int tries;
    };
    struct Case {
        const char* what;
        int stored_day;  ///< A save from before the date was kept holds this day number alone; 0 for none.
        std::vector<Visit> visits;
    };
    const std::time_t start = DatePage::kStart;  // 29 December, so that 31 days after the 30th is the 30th again.
    const Case cases[] = {
        {"a month later on the same day number",
         0,
         {{start, 1, 1}, {start + kDay, 0, 2}, {start + kDay + 31 * kDay, 0, 2}}},
        {"a clock that swings a day back and forth",
         0,
         {{start, 1, 1}, {start + kDay, 0, 2}, {start, 0, 0}, {start + kDay, 0, 0}, {start, 0, 0}}},
        {"a new player's first day", 0, {{start, 1, 1}, {start + kHour, 0, 0}, {start + kDay, 0, 2}}},
        {"a save that holds the day number alone",
         LocalDay(start),
         {{start, 0, 0}, {start + 2 * kHour, 0, 0}, {start + kDay, 0, 2}}},
        {"a clock a month ahead, then set right",
         0,
         {{start, 1, 1}, {start + 30 * kDay, 0, 2}, {start + kHour, 0, 0}, {start + kDay, 0, 2}}},
    };
    for (const auto& [what, stored_day, visits] : cases) {
        TempFolder folder;
        if (stored_day != 0) {
            auto game = Open(folder.path());
            game->Set("ToDayVal", stored_day);
            game->Set("OLD_LOGIN_TIME", LobbyTimeSaver::TimeText(start - kHour));
        }
        for (const auto& [at, tries_before, tries] : visits) {
            page.SetTime(at);
            auto game = Open(folder.path());
            game->Set("STryCount0", tries_before);
            Enter(*game);
            EXPECT_EQ(game->GetInt("STryCount0"), tries) << what << ", on day " << (at - start) / kDay;
        }
    }
}

TEST_F(ClockJourney, TheCountdownIsShownOnlyWhileItRuns) {
    constexpr int kCountdown = 2;
    const struct {
        const char* name;
        int energy;
        bool page_answers;  ///< When the countdown's end asks for the time again.
        const char* energy_after;
    } endings[] = {
        {"the last refill fills the energy", 38, true, "40/40"},
        {"the page no longer answers", 20, false, "20/40"},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        page.SetTime(DatePage::kStart);
        auto game = Open();
        game->Set("Energy", ending.energy);
        game->Set("OLD_LOGIN_TIME", LobbyTimeSaver::TimeText(DatePage::kStart - 1));
        game->Set("EnergySeond", LobbyTimeSaver::kPeriod - kCountdown - 1);
        game->Load("Lobby");
        EXPECT_EQ(game->Text("energy-timer"), "") << "none runs before the page has answered";
        const std::string first = LobbyTimeSaver::TimeText(DatePage::kStart);
        ASSERT_TRUE(game->WaitUntil([&] { return game->Get("OLD_LOGIN_TIME") == first; }, kPatience, true));
        ending.page_answers ? page.SetTime(DatePage::kStart + kCountdown) : page.SetDateText("");
        ASSERT_TRUE(game->WaitUntil([&] { return game->Text("energy-timer") == "0:2"; }, kPatience, true))
            << "the countdown runs";
        const int asked = page.Requests();
        ASSERT_TRUE(game->WaitUntil([&] { return page.Requests() > asked; }, kPatience, true));
        game->WaitUntil([] { return false; }, 1, true);  // A second for the answer and the credit.
        EXPECT_EQ(game->Text("energy"), ending.energy_after);
        EXPECT_EQ(game->Text("energy-timer"), "");
    }
}

struct Device {
    std::unique_ptr<Driver> Open() {
        auto game = std::make_unique<Driver>(Driver::Options{.save = save.path()});
        game->Set("ID", "Tester");
        game->Set("TrophyData", kEveryTrophy);
        game->Set("TutoFir", 1010);
        game->Set("Stf", 21);
        return game;
    }
    TempFolder save;
};

TEST(ShellJourney, ARunLeftHalfwayIsContinuedOrGivenUp) {
    Device device;
    for (const bool resume : {true, false}) {
        int stage = 0;
        {
            auto game = device.Open();
            game->Set("Energy", 20);
            game->Load("Lobby");
            ASSERT_TRUE(PlayUntil(
                *game, [&] { return game->SceneName() == "main"; }, 10));
            PlayUntil(*game, [&] { return game->GetInt("SNNUM") >= 1 || game->SceneName() != "main"; });
            ASSERT_EQ(game->SceneName(), "main") << "the first stage was survived";
            stage = game->GetInt("SNNUM");
            ASSERT_GE(stage, 1);
        }  // The game is closed in the middle of the run.

        auto game = device.Open();
        game->Load("Lobby");
        game->Wait(1);
        ASSERT_TRUE(game->CanTap("continue/yes"));
        const int energy = game->GetInt("Energy");
        if (resume) {
            game->Tap("continue/yes");
            game->Wait(1);
            ASSERT_EQ(game->SceneName(), "main");
            EXPECT_EQ(StageManager::current->StageNum, stage);
            EXPECT_EQ(game->GetInt("Energy"), energy) << "continuing is free";
            game->Load("Lobby");  // Left again; the next round gives it up.
            continue;
        }
        game->Tap("continue/no");
        game->Tap("give-up/yes");
        EXPECT_EQ(game->GetInt("SNNUM"), -1);
        EXPECT_EQ(game->GetInt("FirstStart"), 100);
        game->Tap("play");
        game->Wait(1);
        ASSERT_EQ(game->SceneName(), "main");
        EXPECT_EQ(StageManager::current->StageNum, 0) << "a fresh run";
    }
}

TEST(ShellJourney, AnEventCardIsPlayedFreeAndThenBoughtWithGems) {
    Device device;
    auto game = device.Open();
    game->Set("StageClearLevel0", 10);
    game->Set("Energy", 20);
    game->Set("Gem", 100);
    for (int slot = 0; slot < 3; ++slot) game->Set("STryCount" + std::to_string(slot), 1);
    game->Load("Lobby");
    game->Wait(1);
    game->Tap("events");
    std::string card;
    for (int stage = 0; stage < 5 && card.empty(); ++stage) {
        if (game->Shows("event-" + std::to_string(stage))) card = "event-" + std::to_string(stage);
    }
    ASSERT_FALSE(card.empty());
    const int stage = card.back() - '0';

    for (const bool bought : {false, true}) {
        game->Tap(card);
        if (bought) game->Tap("event-buy-start");
        game->Wait(1);
        ASSERT_EQ(game->SceneName(), "main");
        EXPECT_EQ(game->GetInt("STAGEMODE"), 2);
        EXPECT_EQ(game->GetInt("SNLEVEL2"), stage);
        game->Bot(20);  // Fights a while, then walks away from the run.
        game->Load("Lobby");
        game->Wait(1);
        if (game->CanTap("continue/no")) {
            game->Tap("continue/no");
            game->Tap("give-up/yes");
        }
        EXPECT_EQ(game->GetInt("STAGEMODE"), 0) << "the lobby leaves the event mode";
        game->Tap("events");
    }
    EXPECT_EQ(game->GetInt("Energy"), 10) << "only the free try spent energy";
    EXPECT_EQ(game->GetInt("Gem"), 0);
    EXPECT_EQ(game->GetInt("STryCount3"), 1);
}

TEST(ShellJourney, ASuspendedPlayerIsToldAndTheGameEnds) {
    for (const char* scene : {"Logo", "Lobby", "Story1"}) {
        Driver game;
        game.Set("Ban", 1818);
        game.Load(scene);
        game.Wait(2);
        EXPECT_EQ(game.Text("message-text"), "Your account has been suspended.\nPlease contact administrator.");
        EXPECT_FALSE(game.app.quit_requested);
        game.Wait(3);
        EXPECT_TRUE(game.app.quit_requested) << scene;
    }
}

}  // namespace

namespace {

/// Opens the coupon window and types a code into its field.
InputField& CouponField(Driver& game, const std::string& code) {
    game.Set("ID", "Tester");
    game.Set("TrophyData", kEveryTrophy);
    game.Load("Lobby");
    game.WaitUntil([&] { return !game.Shows("opening"); }, 3);
    game.Tap("coupon-button");
    game.Tap("coupon-code");
    game.Type(code);
    return *game.Find("coupon-code")->Get<InputField>();
}

}  // namespace

/// Each press of Backspace deletes one character, in its place among the letters typed, however many come in one frame.
TEST(ShellJourney, EveryBackspaceDeletesOneCharacterHoweverManyComeInAFrame) {
    const InputEvent backspace = KeyEvent{Key::Backspace, true}, lifted = KeyEvent{Key::Backspace, false};
    const struct {
        std::string why;
        std::vector<InputEvent> frame;
        std::string left;
    } cases[] = {
        {"five presses",
         {backspace, lifted, backspace, lifted, backspace, lifted, backspace, lifted, backspace, lifted},
         "ABC"},
        {"five presses held down, repeating", {backspace, backspace, backspace, backspace, backspace, lifted}, "ABC"},
        {"letters between presses", {backspace, TextEvent{"x"}, backspace, backspace, TextEvent{"yz"}}, "ABCDEFyz"},
        {"more presses than letters", std::vector<InputEvent>(12, backspace), ""},
    };
    for (const auto& test : cases) {
        Driver game;
        const InputField& field = CouponField(game, "ABCDEFGH");
        for (const InputEvent& event : test.frame) game.game.engine.Post(event);
        // A key pressed again within a frame waits for the next one, so the presses land over the frames that follow.
        for (const InputEvent& event [[maybe_unused]] : test.frame) game.Step();
        EXPECT_EQ(field.Text(), test.left) << test.why;
    }
}
