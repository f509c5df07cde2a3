// The energy clock against a web page on loopback whose time the tests set.

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "lobby/progress/lobby_time_saver.h"
#include "support/date_page.h"

namespace {

constexpr float kPatience = 30;  // Game seconds, each frame taking two real milliseconds or more.

struct Clock : testing::Test {
    std::unique_ptr<Driver> Game() {
        auto game = std::make_unique<Driver>(Driver::Options{.settings = page.settings});
        game->Set("ID", "Tester");  // No name to ask for, so that nothing covers the square.
        return game;
    }

    /// Enters the lobby and waits until the clock has stored the page's time.
    static void Enter(Driver& game, DatePage& page) {
        game.Load("Lobby");
        const std::string now = LobbyTimeSaver::TimeText(page.Now());
        ASSERT_TRUE(game.WaitUntil([&] { return game.Get("OLD_LOGIN_TIME") == now; }, kPatience, true));
    }

    /// Enters the lobby, where the page answers but credits nothing.
    static void EnterInVain(Driver& game, const DatePage& page) {
        const int before = page.Requests();
        game.Load("Lobby");
        ASSERT_TRUE(game.WaitUntil([&] { return page.Requests() > before; }, kPatience, true));
        game.WaitUntil([] { return false; }, 0.3f, true);
    }

    DatePage page;
};

TEST_F(Clock, CreditsTwoEnergyForEachWholePeriodAwayUpToTheCap) {
    struct Case {
        int energy, seconds_before, away;
        int energy_after, seconds_after, idle_minutes;
        std::string countdown;  ///< Its first text, or empty when none runs.
    };
    const Case cases[] = {
        {10, 0, 1000, 12, 0, 17, "12:0"},
        {10, 0, 10 * 3600, 40, 0, 600, ""},
        {10, 0, 300, 10, 300, 5, "7:0"},
        {45, 0, 800, 45, 0, 13, ""},              // Grants may pass the cap; the clock adds nothing then.
        {10, 0, 5 * 24 * 3600, 40, 0, 4320, ""},  // The idle minutes stop at three days.
        {10, 500, -400, 10, 500, 0, "3:40"},      // A page that goes back in time gives nothing and takes nothing.
    };
    for (const Case& c : cases) {
        auto game = Game();
        game->Set("Energy", c.energy);
        game->Set("EnergySeond", c.seconds_before);
        game->Set("OLD_LOGIN_TIME", LobbyTimeSaver::TimeText(DatePage::kStart));
        page.SetTime(DatePage::kStart + c.away);
        Enter(*game, page);
        EXPECT_EQ(game->GetInt("Energy"), c.energy_after) << c.away;
        EXPECT_EQ(game->GetInt("EnergySeond"), c.seconds_after) << c.away;
        EXPECT_EQ(game->GetInt("RewardSeond"), c.idle_minutes) << c.away;
        EXPECT_EQ(game->Text("energy"), std::to_string(c.energy_after) + "/40");
        game->Wait(1.05f);
        EXPECT_EQ(game->Text("energy-timer"), c.countdown) << c.away;
    }
}

TEST_F(Clock, TheFirstVisitAndAnUnreadableTimeOnlyStartTheCount) {
    for (const std::string stored : {"", "yesterday", "2026-02-31T10:00:00Z", "2026-12-29 12:00:00"}) {
        auto game = Game();
        if (!stored.empty()) game->Set("OLD_LOGIN_TIME", stored);
        game->Set("Energy", 10);
        Enter(*game, page);
        game->Wait(2);
        EXPECT_EQ(game->GetInt("Energy"), 10) << stored;
        EXPECT_EQ(game->GetInt("RewardSeond"), 0) << stored;
        EXPECT_EQ(game->Text("energy-timer"), "") << stored;
        EXPECT_EQ(game->Text("energy"), "10/40");
    }
}

TEST_F(Clock, ABadAnswerChangesNothingAndAnAbsurdOneIsBounded) {
    const std::string stored = LobbyTimeSaver::TimeText(DatePage::kStart);
    for (const std::string date : {"", "teatime", "Tue, 99 Dec 2026 12:00:00 GMT"}) {
        auto game = Game();
        game->Set("OLD_LOGIN_TIME", stored);
        game->Set("Energy", 10);
        page.SetDateText(date);
        EnterInVain(*game, page);
        EXPECT_EQ(game->Get("OLD_LOGIN_TIME"), stored) << date;
        EXPECT_EQ(game->GetInt("Energy"), 10) << date;
        EXPECT_EQ(game->Get("ToDayVal"), "") << date;
    }

    for (const std::time_t away : {std::time_t{4'000'000'000}, -std::time_t{4'000'000'000}}) {
        auto game = Game();
        game->Set("OLD_LOGIN_TIME", stored);
        game->Set("Energy", 10);
        page.SetTime(DatePage::kStart + away);
        Enter(*game, page);
        const bool ahead = away > 0;
        EXPECT_EQ(game->GetInt("Energy"), ahead ? 40 : 10);
        EXPECT_EQ(game->GetInt("RewardSeond"), ahead ? 4320 : 0);
        EXPECT_EQ(game->GetInt("EnergySeond"), 0);
    }
}

TEST_F(Clock, AFinishedCountdownAsksThePageAgainAndCreditsOnlyWhatItMeasured) {
    auto game = Game();
    game->Set("Energy", 10);
    game->Set("OLD_LOGIN_TIME", LobbyTimeSaver::TimeText(DatePage::kStart));
    page.SetTime(DatePage::kStart + 1);
    Enter(*game, page);
    EXPECT_EQ(game->GetInt("EnergySeond"), 1);

    // The page's clock runs a second slow: the first countdown falls short of a period.
    page.SetTime(DatePage::kStart + 719);
    game->Wait(718.5f);
    EXPECT_EQ(game->Text("energy-timer"), "0:2") << "its last second";
    game->Wait(1);
    EXPECT_EQ(game->Text("energy-timer"), "") << "over, and none runs while the page is asked";
    const std::string short_time = LobbyTimeSaver::TimeText(page.Now());
    ASSERT_TRUE(game->WaitUntil([&] { return game->Get("OLD_LOGIN_TIME") == short_time; }, kPatience, true));
    EXPECT_EQ(game->GetInt("EnergySeond"), 719);
    EXPECT_EQ(game->GetInt("Energy"), 10);

    page.SetTime(DatePage::kStart + 721);
    const std::string full_time = LobbyTimeSaver::TimeText(page.Now());
    ASSERT_TRUE(game->WaitUntil([&] { return game->Get("OLD_LOGIN_TIME") == full_time; }, kPatience, true));
    EXPECT_EQ(game->GetInt("Energy"), 12);
    EXPECT_EQ(game->GetInt("EnergySeond"), 0);
    EXPECT_EQ(page.Requests(), 3);
}

TEST_F(Clock, ASilentPageHoldsUpNeitherTheLobbyNorLeavingIt) {
    DatePage::Silent silent;
    auto game = std::make_unique<Driver>(Driver::Options{.settings = silent.settings});
    game->Set("Energy", 10);
    game->Load("Lobby");
    game->Wait(2);
    EXPECT_EQ(game->Text("energy"), "10/40");
    game->Load("Logo");
    EXPECT_EQ(game->SceneName(), "Logo");
    game.reset();
}

}  // namespace
