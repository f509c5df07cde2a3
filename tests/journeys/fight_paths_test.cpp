// The fight's paths that a plain run does not take: the doubled reward after a level-up, a combo trophy that the
// fight had no moment for, a thrown weapon swapped away and back, a weapon taken off its slot, and a replay while the
// clock cannot be reached. Each through the real scene.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <functional>

#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "engine/scene/clock.h"
#include "fight/hero/player.h"
#include "fight/hud/combo_manager.h"
#include "fight/items/item_manager.h"
#include "fight/stage/stage_manager.h"
#include "server/local_server.h"
#include "support/temp_folder.h"

namespace {

constexpr long long kEveryTrophy = (1ll << 34) - 1;
constexpr int kFirstComboTrophy = 16, kFirstTrophyCombo = 100;

using Entries = std::vector<std::pair<std::string, long long>>;

/// Past the story, the lesson and the name, with every trophy but those that a case names, in a run that resumes at
/// `stage` with that stage already cleared: the hero stands in the rest room, with the door ahead.
void EnterRestRoom(Driver& game, int stage, const Entries& more = {}) {
    game.Set("ID", "Tester");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("TrophyData", kEveryTrophy);
    game.Set("SNNUM", stage);
    game.Set("FirstStart", 7);  // A run in progress.
    game.Set("Killcn", 999);    // More than any stage asks for.
    game.Set("pHp", 100);
    for (const auto& [key, value] : more) game.Set(key, value);
    game.Load("main");
    game.Wait(1);
}

/// Walks right into the door after the last stage, pressing jump on the way when `busy`, and waits for the result.
bool WalkToTheResult(Driver& game, bool busy) {
    game.SetKey("Right", true);
    const bool shown = game.WaitUntil(
        [&] {
            if (busy && game.CanTap("controls/jump")) game.Tap("controls/jump");
            game.Wait(0.3f);
            return game.Shows("result");
        },
        20);
    game.SetKey("Right", false);
    return shown;
}

int Shown(Driver& game, const std::string& row) { return game.Shows(row) ? std::stoi(game.Text(row)) : 0; }

struct Doubling {
    const char* name;
    Entries save;
    int coins, gems;  ///< What the result shows as gained.
    bool level_up;
};

TEST(FightPathsJourney, TheDoubledRewardPaysTheGainsThatTheResultShowsAndNoMore) {
    const Doubling cases[] = {
        {"coins, then a level-up",
         {{"Coin", 1000}, {"RewardCoin", 900}, {"Gem", 50}, {"RewardGem", 50}, {"PlayerLevel", 4}, {"PlayerExp", 1}},
         100,
         0,
         true},
        {"gems, then a level-up",
         {{"Coin", 1000}, {"RewardCoin", 1000}, {"Gem", 80}, {"RewardGem", 50}, {"PlayerLevel", 4}, {"PlayerExp", 1}},
         0,
         30,
         true},
        {"both, and no level-up",
         {{"Coin", 1000}, {"RewardCoin", 900}, {"Gem", 80}, {"RewardGem", 50}, {"PlayerLevel", 10}},
         100,
         30,
         false},
    };
    for (const auto& [name, save, coins, gems, level_up] : cases) {
        SCOPED_TRACE(name);
        Driver game;
        auto entries = save;
        entries.emplace_back("SNLEVEL0", 3);
        EnterRestRoom(game, 9, entries);
        ASSERT_TRUE(WalkToTheResult(game, false));
        game.Wait(1);
        EXPECT_EQ(Shown(game, "result-coins"), coins);
        EXPECT_EQ(Shown(game, "result-gems"), gems);
        EXPECT_EQ(game.Shows("level-up-title"), level_up);
        const long long coins_before = game.GetInt("Coin"), gems_before = game.GetInt("Gem");

        game.Tap("result-double");
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Shows("ad"); }, 5)) << "the video plays out";
        game.Wait(0.5f);
        EXPECT_EQ(game.GetInt("Coin"), coins_before + coins);
        EXPECT_EQ(game.GetInt("Gem"), gems_before + gems);
        EXPECT_EQ(Shown(game, "result-coins"), 2 * coins) << "what was gained, with the double";
        EXPECT_EQ(Shown(game, "result-gems"), 2 * gems);
        EXPECT_FALSE(game.Shows("result-double")) << "once";
    }
}

/// Whether the trophy pop-up comes up within a few seconds of a still player.
bool TrophyComes(Driver& game) {
    return game.WaitUntil(
        [&] {
            game.Wait(0.1f);
            return game.Shows("trophy");
        },
        5);
}

void CloseTrophy(Driver& game) {
    game.Tap("trophy-tap");
    game.Tap("trophy-tap");
}

TEST(FightPathsJourney, AComboTrophyThatTheFightHadNoMomentForIsHandedOutOnceInTheLobby) {
    // A player who keeps pressing until the result gets it in the lobby; one who stands still gets it in the fight.
    for (const bool busy : {true, false}) {
        SCOPED_TRACE(busy ? "busy hands" : "still hands");
        TempFolder save;
        auto game = std::make_unique<Driver>(Driver::Options{.save = save.path()});
        EnterRestRoom(*game, 9, {{"TrophyData", kEveryTrophy & ~(1ll << kFirstComboTrophy)}});
        // The last stage brings the combo to 100, as that many kills in a row would.
        for (int kill = 0; kill < kFirstTrophyCombo; ++kill) ComboManager::current->AddCombo();
        if (!busy) {
            ASSERT_TRUE(TrophyComes(*game));
            CloseTrophy(*game);
        }
        ASSERT_TRUE(WalkToTheResult(*game, busy));
        EXPECT_EQ(PlayDataManager::current->GetTrophyhave(kFirstComboTrophy), !busy) << "granted in the fight";
        game->Bot(5);
        ASSERT_EQ(game->SceneName(), "Lobby");
        EXPECT_EQ(TrophyComes(*game), busy) << "the lobby hands out what the fight could not";
        if (busy) CloseTrophy(*game);
        EXPECT_EQ(game->GetInt("TrophyData"), kEveryTrophy);

        // The game started again: nothing more to hand out.
        game.reset();
        game = std::make_unique<Driver>(Driver::Options{.save = save.path()});
        game->Load("Lobby");
        EXPECT_FALSE(TrophyComes(*game));
    }
}

/// Whether any launch point of the thrown weapon is in the hero's hand.
bool InHand() {
    bool shown = false;
    for (const Node* point : Player::current->Hand->Children()) {
        shown = shown || (point->name.starts_with("launch-") && point->VisibleInScene());
    }
    return shown;
}

TEST(FightPathsJourney, AThrownWeaponIsBackInTheHandOnlyOnceItHasChargedAgain) {
    // A throwing star, a dart, and a weapon that throws two at once.
    for (const int weapon : {23, 103, 110}) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        Driver game;
        EnterRestRoom(game, 1, {{"PlaItemInfo0", weapon}, {"PlaItemInfo1", 1}});
        ASSERT_TRUE(game.WaitUntil([] { return InHand(); }, 3)) << "charged";
        game.Press("controls/attack");
        game.Release("controls/attack");
        EXPECT_FALSE(InHand()) << "thrown";
        game.Tap("controls/swap");
        game.Tap("controls/swap");
        EXPECT_FALSE(InHand()) << "a hidden weapon does not charge, so it comes back empty-handed";
        EXPECT_TRUE(game.WaitUntil([] { return InHand(); }, 2)) << "and it charges again";
    }
}

TEST(FightPathsJourney, AWeaponTakenOffItsSlotWaitsForOneWithTheSlotsShownAsTheyWere) {
    Driver game;
    EnterRestRoom(game, 1, {{"PlaItemInfo0", 0}, {"PlaItemInfo1", 1}});
    game.Tap("controls/bag");
    game.Tap("inventory/weapon-0");
    game.Tap("strip");
    ASSERT_TRUE(game.Shows("weapon-choice"));
    EXPECT_EQ(ItemManager::current->SelectSlot[0]->GetItem(), 0) << "the slot it came from, as it was";
    EXPECT_EQ(ItemManager::current->SelectSlot[1]->GetItem(), 1);
    game.Tap("equip-1");
    EXPECT_FALSE(game.Shows("weapon-choice"));
    EXPECT_EQ(game.Get("PlaItemInfo0"), "-1");
    EXPECT_EQ(game.Get("PlaItemInfo1"), "0") << "moved to the other slot, which it replaced";
}

struct Layered {
    const char* name;
    std::function<void(Driver&)> open;
    const char* top;    ///< What the back key closes.
    const char* below;  ///< What stays, with the game still paused.
};

TEST(FightPathsJourney, TheBackKeyClosesTheTopmostOfTheFightsWindowsAndWaitsForTheTrophy) {
    const Layered cases[] = {
        {"a weapon taken off, over the inventory",
         [](Driver& game) {
             game.Tap("controls/bag");
             game.Tap("inventory/weapon-0");
             game.Tap("strip");
         },
         "weapon-choice", "inventory"},
        {"a weapon bought, over the star shop",
         [](Driver& game) {
             ItemManager::current->ShopOpen();  // As its stall does.
             for (int offer = 0; offer < 4 && !game.Shows("weapon-choice"); ++offer) {
                 game.Tap("offer-" + std::to_string(offer));
             }
         },
         "weapon-choice", "star-shop"},
        {"a message over the star shop",
         [](Driver& game) {
             game.Set("Star", 0);
             ItemManager::current->ShopOpen();
             game.Tap("offer-0");
         },
         "message", "star-shop"},
        {"a trophy won in the fight",
         [](Driver& game) {
             for (int kill = 0; kill < kFirstTrophyCombo; ++kill) ComboManager::current->AddCombo();
             game.WaitUntil([&] { return game.Shows("trophy"); }, 5);
         },
         nullptr, "trophy"},
    };
    for (const auto& [name, open, top, below] : cases) {
        SCOPED_TRACE(name);
        Driver game;
        EnterRestRoom(game, 1,
                      {{"Star", 999}, {"TrophyData", kEveryTrophy & ~(1ll << kFirstComboTrophy)}, {"PlaItemInfo0", 0}});
        open(game);
        ASSERT_TRUE(!top || game.Shows(top));
        ASSERT_TRUE(game.Shows(below));
        game.TapKey("Escape");
        EXPECT_TRUE(!top || !game.Shows(top));
        EXPECT_TRUE(game.Shows(below));
        EXPECT_FALSE(game.Shows("options-window"));
        EXPECT_EQ(Clock::Scale(), 0) << "still paused";
    }
}

/// A port on loopback that refuses every connection: bound, so that nothing else takes it, and never listening.
struct RefusedPort {
    RefusedPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(socket_, generic, size) != 0 || getsockname(socket_, generic, &size) != 0)
            throw std::runtime_error("cannot bind on loopback");
        port = ntohs(address.sin_port);
    }
    ~RefusedPort() { close(socket_); }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
};

/// A run from the lobby, played by the fair player, as a trace of the hero and the run every half second.
std::vector<std::string> Replay(const std::filesystem::path& settings) {
    Driver game({.settings = settings, .seed = 7});
    game.Set("ID", "Tester");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);
    game.Set("TrophyData", kEveryTrophy);
    game.Load("Lobby");
    game.Wait(3);
    game.Tap("play");
    if (!game.WaitUntil([&] { return game.SceneName() == "main"; }, 5)) return {};
    std::vector<std::string> trace;
    for (float played = 0; played < 300 && game.SceneName() != "Lobby"; played += 0.5f) {
        game.Bot(0.5f);
        if (game.SceneName() != "main" || !Player::current) continue;
        const Vec2 at = Player::current->node().WorldPosition();
        trace.push_back(fmt::format("{:.4f} {:.4f} hp {} kills {} stage {} stars {}", at.x, at.y,
                                    Player::current->PlayerHealth->Hp, game.Get("Killcn"), game.Get("SNNUM"),
                                    game.Get("Star")));
    }
    return trace;
}

TEST(FightPathsJourney, TheSameSeedAndInputGiveTheSameRunWhileTheClockCannotBeReached) {
    // With the server there, whose replies come when they come.
    const LocalServer server;
    const RefusedPort clock;
    const TempFolder folder;
    const auto settings = folder.path() / "settings.toml";
    std::ofstream(settings) << fmt::format("[server]\nport = {}\n[clock]\nurl = \"http://127.0.0.1:{}/\"\n",
                                           server.options.port, clock.port);
    const auto first = Replay(settings);
    ASSERT_GT(first.size(), 100u) << "a run of some length";
    // Whatever it was that made a replay differ would not do it each time.
    for (int replay = 1; replay < 5; ++replay) EXPECT_EQ(Replay(settings), first) << "replay " << replay;
}

}  // namespace
