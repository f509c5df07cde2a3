// Players on the local server, through the lobby's own windows.

#include <gtest/gtest.h>

#include <fstream>

#include "drive/driver.h"
#include "net/wire.h"
#include "server/local_server.h"

namespace {

constexpr float kPatience = 30;                      // Game seconds, each frame taking a real millisecond or more.
constexpr long long kEveryTrophy = (1ll << 34) - 1;  // So that none pops up over the buttons.

/// The first code of the game's coupon list.
std::string ACouponCode() {
    std::ifstream list(SOURCE_DIR "/assets/lists/coupons.txt");
    std::string code;
    std::getline(list, code);
    return code;
}

struct OnlineJourney : testing::Test {
    OnlineJourney() { WriteSettings(); }

    /// The game, on the save folder given, speaking to this server.
    std::unique_ptr<Driver> Device(const std::filesystem::path& save) {
        return std::make_unique<Driver>(Driver::Options{.save = save, .settings = settings_file});
    }

    /// Loads the lobby and waits for its connection and for the player's account number. Puts off the name, if the
    /// lobby asks for it, unless told to keep the window.
    static void EnterLobby(Driver& game, bool keep_score_window = false) {
        game.Set("TrophyData", kEveryTrophy);
        game.Load("Lobby");
        ASSERT_TRUE(Await(game, [&] { return !game.Shows("offline") && game.GetInt("SN") != 0; })) << "no connection";
        ASSERT_TRUE(
            Await(game, [&] { return game.CanTap("ranking-button") || game.CanTap("score-window/frame/close"); }));
        if (!keep_score_window && game.Shows("score-window")) game.Tap("score-window/frame/close");
    }

    /// Registers a name, which must be free, and the score that the last run left.
    static void RegisterScore(Driver& game, const std::string& name, const std::string& message) {
        EnterLobby(game, true);
        game.Tap("name");
        game.Type(name);
        game.Tap("register-name");
        ExpectPopUp(game, "Complete!");
        EXPECT_EQ(game.Text("score-text"),
                  game.Get("RankPoint") + " points registered\n Would you like to save at server?");
        game.Tap("rank-message");
        game.Type(message);
        game.Tap("send-score");
        ExpectPopUp(game, "Register Complete!");
        EXPECT_FALSE(game.Shows("score-window"));
        EXPECT_EQ(game.GetInt("RankPoint"), 0);
    }

    /// The rows of a leaderboard page as it shows them, the player's own first.
    static std::vector<std::string> Rows(Driver& game, const std::string& page) {
        std::vector<std::string> rows;
        for (int slot = 0; slot <= 10; ++slot) {
            const std::string row = page + "-" + std::to_string(slot);
            if (!game.Shows(row)) continue;
            rows.push_back(game.Text(row + "-name") + " " + game.Text(row + "-rating") + " " +
                           game.Text(row + "-message"));
        }
        return rows;
    }

    static bool Await(Driver& game, const std::function<bool()>& done) { return game.WaitUntil(done, kPatience, true); }

    /// Waits for the pop-up to say that, and closes it.
    static void ExpectPopUp(Driver& game, const std::string& text) {
        EXPECT_TRUE(Await(game, [&] { return game.Shows("message-text") && game.Text("message-text") == text; }))
            << "the pop-up says " << (game.Shows("message-text") ? game.Text("message-text") : "nothing");
        if (game.Shows("message-close")) game.Tap("message-close");
    }

    static void OpenTransferPage(Driver& game) {
        game.Tap("ranking-button");
        game.Tap("transfer-tab");
    }

    /// Saves the account on the server and returns the code shown for it.
    static std::string SaveAccount(Driver& game) {
        OpenTransferPage(game);
        game.Tap("save");
        EXPECT_TRUE(Await(game, [&] { return game.Shows("code"); }));
        EXPECT_FALSE(game.Shows("ranking/frame/close"));  // For a while, so that the player notes the code.
        return game.Text("code");
    }

    static void LoadAccount(Driver& game, const std::string& code) {
        OpenTransferPage(game);
        game.Tap("load-code");
        game.Type(code);
        game.Tap("load");
    }

    static void Redeem(Driver& game, const std::string& code) {
        game.Tap("coupon-button");
        game.Tap("coupon-code");
        game.Type(code);
        game.Tap("redeem");
    }

    void WriteSettings() {
        std::ofstream(settings_file) << "[server]\nport = " << server.options.port
                                     << "\n[clock]\nurl = \"http://127.0.0.1:" << server.options.clock_port << "/\"\n";
    }

    LocalServer server;
    TempFolder first_folder, second_folder, scratch;
    const std::filesystem::path settings_file = scratch.path() / "settings.toml";
};

TEST_F(OnlineJourney, TwoPlayersRegisterRankAndSeeEachOther) {
    {
        const auto ann = Device(first_folder.path());
        ann->Set("RankPoint", 1234);
        RegisterScore(*ann, "Ann", "hello");
        ann->Tap("ranking-button");
        EXPECT_TRUE(Await(*ann, [&] { return !Rows(*ann, "top").empty(); }));
        EXPECT_EQ(Rows(*ann, "top"), (std::vector<std::string>{"1.Ann 1234p hello", "1.Ann 1234p hello"}));
    }
    {
        const auto bob = Device(second_folder.path());
        bob->Set("RankPoint", 2000);
        EnterLobby(*bob, true);
        bob->Tap("name");
        bob->Type("Ann");
        bob->Tap("register-name");
        ExpectPopUp(*bob, "The name already exist!");
        bob->Tap("name");
        for (int i = 0; i < 3; ++i) bob->TapKey("Backspace");
        bob->Type("Bob");
        bob->Tap("register-name");
        ExpectPopUp(*bob, "Complete!");
        bob->Tap("rank-message");
        bob->Type("catch me");
        bob->Tap("send-score");
        ExpectPopUp(*bob, "Register Complete!");
        bob->Tap("ranking-button");
        EXPECT_TRUE(Await(*bob, [&] { return Rows(*bob, "top").size() == 3; }));
        EXPECT_EQ(Rows(*bob, "top"),
                  (std::vector<std::string>{"1.Bob 2000p catch me", "1.Bob 2000p catch me", "2.Ann 1234p hello"}));
    }

    const auto ann = Device(first_folder.path());
    EnterLobby(*ann);
    EXPECT_FALSE(ann->Shows("score-window"));
    EXPECT_TRUE(Await(*ann, [&] { return ann->Shows("rank-text") && ann->Text("rank-text") == "Rank.2 Ann"; }));
    ann->Tap("ranking-button");
    ann->Tap("near-tab");
    EXPECT_TRUE(Await(*ann, [&] { return Rows(*ann, "near").size() == 3; }));
    // Only the places that players hold, counting down to the first.
    EXPECT_EQ(Rows(*ann, "near"),
              (std::vector<std::string>{"2.Ann 1234p hello", "2.Ann 1234p hello", "1.Bob 2000p catch me"}));
}

TEST_F(OnlineJourney, AFullInventoryMovesToAnotherDeviceByCodeAcrossARestart) {
    std::string code;
    {
        const auto game = Device(first_folder.path());
        EnterLobby(*game);
        for (int place = 0; place < 256; ++place) {
            game->Set("LBEQITEM" + std::to_string(place), place % 120);
            game->Set("LBEQITEMLEVEL" + std::to_string(place), place % 13);
        }
        game->Set("Coin", 12345);
        game->Set("Gem", 678);
        game->Set("SkinData", 0x105);
        game->Set("ShopPackData", 0x2'0000'0003);
        game->Set("StageClearLevel0", 23);
        game->Set("Star", 40);  // Stars stay behind.
        code = SaveAccount(*game);
        ASSERT_FALSE(code.empty());
        EXPECT_GT(std::stoll(code), 0);
        EXPECT_EQ(game->Get("Coin"), "");  // The progress now lives on the server only.
        game->TapKey("Escape");
        EXPECT_TRUE(game->Shows("code"));  // Not even the back key takes it away before the player could note it.
        EXPECT_TRUE(Await(*game, [&] { return game->Shows("ranking/frame/close"); }));
        game->TapKey("Escape");
        EXPECT_FALSE(game->Shows("ranking"));
    }
    server.Stop();
    server.Restart();

    const auto game = Device(second_folder.path());
    EnterLobby(*game);
    LoadAccount(*game, " " + code + " ");
    ASSERT_TRUE(Await(*game, [&] { return game->SceneName() == "Logo"; }));
    for (int place = 0; place < 256; ++place) {
        ASSERT_EQ(game->GetInt("LBEQITEM" + std::to_string(place)), place % 120) << place;
        ASSERT_EQ(game->GetInt("LBEQITEMLEVEL" + std::to_string(place)), place % 13) << place;
    }
    EXPECT_EQ(game->GetInt("SN"), 1);
    EXPECT_EQ(game->GetInt("Coin"), 12345);
    EXPECT_EQ(game->GetInt("Gem"), 678);
    EXPECT_EQ(game->GetInt("SkinData"), 0x105);
    EXPECT_EQ(game->GetInt("ShopPackData"), 0x2'0000'0003);
    EXPECT_EQ(game->Get("Star"), "");
    EXPECT_EQ(game->GetInt("TutoFir"), 1010);
    EXPECT_EQ(game->GetInt("Stf"), 9);  // The opening story, which would pay the starting coins again, is done.
}

TEST_F(OnlineJourney, ACodeWhoseReplyWasLostLoadsAgainAcrossARestart) {
    std::string code;
    {
        const auto game = Device(first_folder.path());
        EnterLobby(*game);
        game->Set("Coin", 12345);
        code = SaveAccount(*game);
    }
    // The first load's reply never reaches the phone that asked.
    const wire::Socket lost = wire::Socket::Connect(server.options.port);
    EXPECT_EQ(lost.Ask(wire::Frame(2, wire::I32(std::stoi(code)))).at(4), 1);
    server.Stop();
    server.Restart();

    const auto game = Device(second_folder.path());
    EnterLobby(*game);
    LoadAccount(*game, code);
    ASSERT_TRUE(Await(*game, [&] { return game->SceneName() == "Logo"; }));
    EXPECT_EQ(game->GetInt("Coin"), 12345);
}

TEST_F(OnlineJourney, AWrongCodeLoadsNothingAndTheLoadCanBeTriedAgain) {
    const auto game = Device(first_folder.path());
    EnterLobby(*game);
    game->Set("Coin", 50);
    LoadAccount(*game, "123");
    ExpectPopUp(*game, "Load Failed!");
    EXPECT_EQ(game->GetInt("Coin"), 50);
    game->Tap("load");
    ExpectPopUp(*game, "Load Failed!");
}

TEST_F(OnlineJourney, ACouponPaysOncePerAccount) {
    std::string code;
    {
        const auto game = Device(first_folder.path());
        EnterLobby(*game);
        Redeem(*game, "cgpbh3ayc");  // The codes are in capitals.
        ExpectPopUp(*game, "Invalid coupon number");
        game->Tap("coupon-code");
        for (int i = 0; i < 9; ++i) game->TapKey("Backspace");
        game->Type(ACouponCode());
        game->Tap("redeem");
        ExpectPopUp(*game, "received 500 Gem");
        EXPECT_EQ(game->GetInt("Gem"), 500);
        EXPECT_EQ(game->GetInt("CouponS"), 1);
        game->Tap("redeem");
        ExpectPopUp(*game, "You already used a coupon");
        game->Tap("coupon/frame/close");
        code = SaveAccount(*game);
    }

    // The wipe that follows a transfer forgets the device's own note, but the server remembers.
    const auto game = Device(second_folder.path());
    EnterLobby(*game);
    LoadAccount(*game, code);
    ASSERT_TRUE(Await(*game, [&] { return game->SceneName() == "Logo"; }));
    EnterLobby(*game);
    Redeem(*game, ACouponCode());
    ExpectPopUp(*game, "You already used a coupon");
    EXPECT_EQ(game->GetInt("Gem"), 500);
}

TEST_F(OnlineJourney, ABannedPlayerIsToldAndTheGameEnds) {
    {
        const auto game = Device(first_folder.path());
        EnterLobby(*game);
        ASSERT_EQ(game->GetInt("SN"), 1);
    }
    server.options.banned_accounts = {1};
    server.Stop();
    server.Restart();

    const auto game = Device(first_folder.path());
    game->Load("Lobby");
    ExpectPopUp(*game, "Your account has been suspended.\nPlease contact administrator.");
    EXPECT_EQ(game->GetInt("Ban"), 1818);
    EXPECT_TRUE(Await(*game, [&] { return game->app.quit_requested; }));
}

TEST_F(OnlineJourney, AnOldGameIsSentToTheStore) {
    server.options.min_version = 5;
    server.Stop();
    server.Restart();

    // A player with a name and no new score, whose score window never opens.
    const auto game = Device(first_folder.path());
    game->Set("ID", "Ann");
    EnterLobby(*game);
    EXPECT_FALSE(game->Shows("score-window"));
    SaveAccount(*game);  // Too old to rank is not too old to move to a newer game.
    ExpectPopUp(*game, "Due to low version, Ranking is not possible\n Please update");
    EXPECT_TRUE(game->app.opened_urls.empty());
    game->Wait(3);
    EXPECT_EQ(game->app.opened_urls, std::vector<std::string>{"https://example.com/ten-doors"});
}

TEST_F(OnlineJourney, ALobbyThatGaveItsPlaceUpToANewcomerIsOfflineUntilEnteredAgain) {
    server.options.max_connections = 2;
    server.options.idle_timeout = std::chrono::milliseconds(300);
    server.Stop();
    server.Restart();
    const auto game = Device(first_folder.path());
    EnterLobby(*game);
    const int account = game->GetInt("SN");

    // Another player keeps the second place busy while the lobby stands silent; then a newcomer comes.
    auto busy = wire::Socket::ConnectFrom("127.0.0.2", server.options.port);
    const wire::Bytes ask = wire::Frame(7, wire::I32(0));
    const auto silent_for = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < silent_for) {
        ASSERT_FALSE(busy.Ask(ask).empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    auto newcomer = wire::Socket::ConnectFrom("127.0.0.3", server.options.port);
    ASSERT_FALSE(newcomer.Ask(ask).empty());
    ASSERT_TRUE(Await(*game, [&] { return game->Shows("offline"); }));
    game->Tap("ranking-button");
    ExpectPopUp(*game, "Possible when internet connection is success");

    newcomer.Close();  // Room again for the lobby and its clock, which none of them will have to make.
    busy.Close();
    EnterLobby(*game);
    EXPECT_EQ(game->GetInt("SN"), account);
    game->Tap("ranking-button");
    EXPECT_TRUE(game->Shows("ranking"));
}

TEST_F(OnlineJourney, ASaveThatTheServerRefusesForWantOfDiskSaysSoAndKeepsTheProgress) {
    {
        const auto game = Device(first_folder.path());
        EnterLobby(*game);
    }
    server.options.min_free_mb = std::filesystem::space(first_folder.path()).available / (1024 * 1024) + 1024;
    server.Stop();
    server.Restart();
    const auto game = Device(first_folder.path());
    game->Set("Coin", 4321);
    EnterLobby(*game);
    OpenTransferPage(*game);
    game->Tap("save");
    ExpectPopUp(*game, "Failed to connect server");
    EXPECT_EQ(game->GetInt("Coin"), 4321);
    EXPECT_FALSE(game->Shows("code"));
}

TEST(OfflineJourney, WithoutAServerTheLobbyPlaysOnAndTheOnlineWindowsSaySo) {
    TempFolder scratch;
    const auto settings = scratch.path() / "settings.toml";
    std::ofstream(settings) << "[server]\nport = " << wire::Socket::Listen().Port() << "\n";  // Closed again at once.
    Driver game({.settings = settings});
    game.Set("TrophyData", kEveryTrophy);
    game.Set("RankPoint", 500);
    game.Load("Lobby");
    ASSERT_TRUE(game.WaitUntil([&] { return game.CanTap("name"); }, kPatience, true));
    EXPECT_TRUE(game.Shows("offline"));

    game.Tap("name");
    game.Type("Ann");
    game.Tap("register-name");
    EXPECT_EQ(game.Text("failure-text"), "Failed to connect server\n Please check the internet connection");
    game.Tap("score-window/frame/close");  // The name is put off, and the score kept.
    EXPECT_EQ(game.GetInt("RankPoint"), 500);
    EXPECT_EQ(game.Get("ID"), "");

    game.Tap("ranking-button");
    OnlineJourney::ExpectPopUp(game, "Possible when internet connection is success");
    game.Tap("coupon-button");
    game.Tap("coupon-code");
    game.Type(ACouponCode());
    game.Tap("redeem");
    OnlineJourney::ExpectPopUp(game, "Failed to connect server");  // Nothing went out, so nothing is waited for.
    EXPECT_EQ(game.Get("CouponS"), "");
    game.Tap("coupon/frame/close");
    EXPECT_TRUE(game.CanTap("play"));

    game.Set("ID", "Ann");
    game.Load("Lobby");
    ASSERT_TRUE(game.WaitUntil([&] { return game.CanTap("send-score"); }, kPatience, true));
    game.Tap("send-score");
    EXPECT_EQ(game.Text("failure-text"),
              "Failed to connect server\n If you refuse to register, your points will be erased");
    EXPECT_EQ(game.GetInt("RankPoint"), 500);
    game.Tap("give-up-score");
    EXPECT_EQ(game.GetInt("RankPoint"), 0);
    EXPECT_FALSE(game.Shows("score-window"));
}

}  // namespace
