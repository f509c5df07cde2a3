// A player's way through the lobby's shops and relics, on to the next run.

#include <gtest/gtest.h>

#include <fstream>

#include "data/game_data_manager.h"
#include "data/item_data_manager.h"
#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "lobby/equipment/relics.h"
#include "server/local_server.h"

namespace {

// Drives the whole game through a Driver, tapping named widgets as a player would, then checks the
// saved keys and the stats of the run that follows. The shop and relic tests set up a save, enter
// the lobby, buy and equip, note what the lobby shows, and only then start a run to compare
// against it. The pack test adds a local server whose clock is fixed to a chosen day, so that a
// daily reset can be produced by moving that day on. State passes between the steps through the
// game's saved keys, so the order of taps matters.
constexpr float kPatience = 30;
constexpr int kPlayItems = 17;

/// Past the story, the tutorial and the trophies, with a name, in the lobby once the cover has lifted.
void EnterLobby(Driver& game) {
    game.Set("ID", "Tester");
    game.Set("TutoFir", 1010);
    game.Set("Stf", 21);                      // The story is told.
    // Sets bits 0 to 33; the shift needs the long long literal, as 34 is past the width of a
    // 32-bit int.
    game.Set("TrophyData", (1ll << 34) - 1);  // No trophy pops up over the windows.
    game.Load("Lobby");
    // A failed ASSERT here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Shows("opening"); }, 3));
}

void StartRun(Driver& game) {
    game.Tap("play");
    ASSERT_TRUE(game.WaitUntil([&] { return game.SceneName() == "main"; }, 10));
    game.Wait(0.5f);
}

/// The number a card shows before its gain per level: "58(+ 10)" gives 58.
float Shown(const std::string& text) { return std::stof(text.substr(0, text.find('('))); }

TEST(ShopsJourney, AHeroBoughtLevelledAndChosenFightsTheNextRun) {
    Driver game;
    game.Set("Coin", 3000);
    game.Set("Scrollcount5", 50);
    game.Set("PlayerLevel", 3);
    EnterLobby(game);

    game.Tap("heroes");
    game.Tap("hero-2");
    game.Tap("hero-buy-coins");
    game.Tap("hero-select");
    game.Tap("hero-level-up");
    game.Tap("level-up-buy");
    game.Tap("level-up-buy");
    // Asserted before the card is read, so that the figures kept for the run are those of level 2.
    ASSERT_EQ(game.GetInt("SkinLevel2"), 2);
    const float damage = Shown(game.Text("hero-card/hero-damage"));
    const float hp = Shown(game.Text("hero-card/hero-hp"));
    const std::string weapon = game.Text("hero-card/hero-weapon");
    EXPECT_EQ(game.Text("hero-card/hero-level"), "Lv.2");
    game.Tap("hero-level-up/frame/close");
    game.Tap("hero-shop/frame/close");

    StartRun(game);
    EXPECT_EQ(game.GetInt("SkinNum"), 2);
    EXPECT_EQ(ItemDataManager::GetItemName(static_cast<int>(game.GetInt("PlaItemInfo0"))), weapon);
    EXPECT_EQ(PlayDataManager::current->SkinItemState.DAMAGE, damage);
    EXPECT_EQ(PlayDataManager::current->SkinItemState.HP, hp);
}

TEST(ShopsJourney, ARelicFromABoxIsWornUpgradedAndCombinedForTheNextRun) {
    Driver game;
    game.Set("Gem", 60);
    game.Set("Coin", 1000);
    for (int kind = 0; kind < 5; ++kind) game.Set("Scrollcount" + std::to_string(kind), 10);
    EnterLobby(game);

    game.Tap("boxes");
    game.Tap("plain-box-gems");
    game.Wait(1.5f);
    // A place in LBEQITEM holds a relic's code, and -1 when it is empty.
    const int code = static_cast<int>(game.GetInt("LBEQITEM0"));
    ASSERT_GE(code, 0);
    game.Tap("box-ok");
    game.Tap("boxes/frame/close");
    // Two more of the same, and a spare, found on earlier runs.
    game.Set("LBEQITEM1", code);
    game.Set("LBEQITEM2", code);
    game.Set("LBEQITEM3", 19);

    game.Tap("relics");
    // The spare sorts last, after the three alike.
    game.Tap(code > 19 ? "relic-3" : "relic-0");
    game.Tap("relic-dismantle");
    game.Tap("relic-dismantle-prompt/yes");
    EXPECT_EQ(game.GetInt("LBEQITEM3"), -1);

    game.Tap("relic-0");
    game.Tap("relic-equip");
    const int type = RelicKind(code) / 4;
    // Types 0 and 1 go straight into the slot of the same number. Higher types ask for a slot
    // first, and the odd one is picked: kind 9 is type 2 and goes to slot 3.
    if (type >= 2) game.Tap("relic-choose-" + std::to_string(2 * type - 1));
    const int slot = type < 2 ? type : 2 * type - 1;
    // The slot stores the relic's place, not its code, so the level and the combined code are
    // looked up through it.
    const int place = static_cast<int>(game.GetInt("LoobyEquipIT" + std::to_string(slot)));
    ASSERT_GE(place, 0);

    game.Tap("relic-slot-" + std::to_string(slot));
    game.Tap("relic-upgrade");
    EXPECT_EQ(game.GetInt("LBEQITEMLEVEL" + std::to_string(place)), 1);
    game.Tap("relic-combine");
    game.Tap("relic-combine-yes");
    // Combining uses up the three alike and leaves the result in the worn place, so the slot still
    // points at it; code 7 becomes 27.
    EXPECT_EQ(game.GetInt("LBEQITEM" + std::to_string(place)), code + 20);
    EXPECT_EQ(game.GetInt("LoobyEquipIT" + std::to_string(slot)), place);
    // Taken while still in the lobby, to be held against the run's stats later.
    const ItemStateData worn = LobbyEquipWindow::WornStats();
    game.Tap("relics/frame/close");

    StartRun(game);
    // What the run adds beyond its own items is what the lobby wears.
    ItemStateData items;
    // Sums the run's own items, PlaItemInfo0 to PlaItemInfo16, so that they can be subtracted
    // below.
    for (int item = 0; item < kPlayItems; ++item) {
        ItemDataManager::AddItemStateData(static_cast<int>(game.GetInt("PlaItemInfo" + std::to_string(item))), items);
    }
    const ItemStateData& run = PlayDataManager::current->EquipItemState;
    for (int stat = 0; stat < kStatCount; ++stat) {
        const auto s = static_cast<Stat>(stat);
        // Compared with a tolerance, because adding the items and subtracting them again can
        // round.
        EXPECT_FLOAT_EQ(run[s] - items[s], worn[s]) << "stat " << stat;
    }
    ItemStateData expected;
    // The 1 matches LBEQITEMLEVEL after the upgrade, so this also checks that combining kept the
    // level.
    GameDataManager::GetLobbyEquipItemInfo(code + 20, expected, 1);
    EXPECT_EQ(worn.Text(), expected.Text());
}

struct PacksJourney : testing::Test {
    // The members below are initialised before this body runs, so the server and the settings path
    // already exist.
    PacksJourney() { SetDay(5); }

    // Fixes the server's clock at noon UTC of the given day in March and restarts it. The settings
    // are written after the restart, from the ports then in the options, and a later call
    // overwrites them.
    void SetDay(int day) {
        std::tm noon{};
        noon.tm_year = 126;
        noon.tm_mon = 2;
        noon.tm_mday = day;
        noon.tm_hour = 12;
        const auto time = std::chrono::system_clock::from_time_t(timegm(&noon));
        // Captured by value, as the local is gone by the time the server asks; the clock stands
        // still until the next call.
        server.options.now = [time] { return time; };
        server.Restart();
        std::ofstream(settings_file) << "[server]\nport = " << server.options.port
                                     << "\n[clock]\nurl = \"http://127.0.0.1:" << server.options.clock_port << "/\"\n";
    }

    /// Enters the lobby and waits for the clock to tell the day.
    void Visit(Driver& game, int day) {
        EnterLobby(game);
        ASSERT_TRUE(game.WaitUntil([&] { return game.GetInt("ToDayVal") == day; }, kPatience, true));
        game.Wait(0.2f);
        if (game.Shows("score-window")) game.Tap("score-window/frame/close");
    }

    // Names the packs on show in the order of this list, not of the screen, parted by single
    // spaces; none gives an empty string.
    std::string Offers(Driver& game) {
        std::string offers;
        for (const char* pack : {"one-pack-0", "day-pack-0", "day-pack-1", "ad-pack", "daily-pack-0", "daily-pack-1",
                                 "daily-pack-2", "daily-pack-3"}) {
            if (game.Shows(pack)) offers += std::string(offers.empty() ? "" : " ") + pack;
        }
        return offers;
    }

    void Buy(Driver& game, const std::string& pack) {
        game.ScrollTo(pack + "-buy");
        game.Tap(pack + "-buy");
        game.Tap("purchase-confirm");
        game.Tap("message-close");
    }

    LocalServer server;
    TempFolder save, scratch;
    // Must stay below scratch, because members are initialised in the order they are declared.
    const std::filesystem::path settings_file = scratch.path() / "settings.toml";
};

TEST_F(PacksJourney, DailyOffersComeBackAfterTheDailyResetAndOneTimePacksDoNot) {
    Driver game({.save = save.path(), .settings = settings_file});
    // The first visit only starts the clock; the second learns the day.
    EnterLobby(game);
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Get("OLD_LOGIN_TIME").empty(); }, kPatience, true));
    Visit(game, 5);
    game.Tap("packs");
    EXPECT_EQ(Offers(game), "one-pack-0 day-pack-0 day-pack-1 ad-pack daily-pack-1 daily-pack-2");
    Buy(game, "one-pack-0");
    Buy(game, "day-pack-0");
    Buy(game, "daily-pack-1");
    game.Tap("ad-pack-watch");
    game.Wait(3.5f);
    game.Wait(1.1f);
    EXPECT_EQ(Offers(game), "day-pack-1 daily-pack-2");
    const long long gems = game.GetInt("Gem");
    // No gems were set at the start, so these 730 come from the steps above.
    EXPECT_EQ(gems, 300 + 400 + 30);

    Visit(game, 5);
    game.Tap("packs");
    // Entering the lobby again on the same day brings nothing back.
    EXPECT_EQ(Offers(game), "day-pack-1 daily-pack-2");

    SetDay(6);
    Visit(game, 6);
    game.Tap("packs");
    // The one-time pack stays gone while the bought day pack, the ad pack and daily-pack-1 return.
    // daily-pack-2 was never bought, yet gives way to daily-pack-3, so the daily choice itself
    // changes with the day.
    EXPECT_EQ(Offers(game), "day-pack-0 day-pack-1 ad-pack daily-pack-1 daily-pack-3");
    EXPECT_EQ(game.GetInt("Gem"), gems);
}

}  // namespace
