// The exchange, the packs, the relic boxes and the item upgrades.

#include "data/game_data_manager.h"
#include "lobby/lobby_fixture.h"

namespace {

using Shops = LobbyTest;

// Plays the lobby's shops as a buyer would and compares prices, grants and refusals with the saved
// values. Each test enters the lobby with a given purse and one window open, taps a button, then
// reads the message and the save. Two helpers work on the 256 inventory places in the save, one
// counting relics and the other filling places to provoke a refusal for lack of room. Refused
// purchases are checked for leaving the purse as it was, and videos are waited out with this
// constant.
constexpr float kAdSeconds = 3.5f;

// Counts the occupied inventory places. A place is free either when its key has no value or when
// it holds -1, so both must be left out.
int Relics(Driver& game) {
    int count = 0;
    for (int place = 0; place < 256; ++place) {
        const std::string code = game.Get("LBEQITEM" + std::to_string(place));
        count += !code.empty() && code != "-1";
    }
    return count;
}

// Puts relic 5 in the places from 0 up and leaves the last `free` ones untouched: with 3 free,
// places 0 to 252 are filled. It does not empty the rest, so they must be free beforehand. `free`
// has to lie between 0 and 256.
void FillInventory(Driver& game, int free) {
    for (int place = 0; place < 256 - free; ++place) game.Set("LBEQITEM" + std::to_string(place), 5);
}

TEST_F(Shops, TheExchangeGivesMoreCoinsAtHigherLevels) {
    // The first entry spells out the types, and the second one's braces are converted to them. In
    // both rows the tiers stand at 1 to 3 to 8: 660, 1980, 5280 and 1200, 3600, 9600.
    for (const auto& [level, coins] : {std::pair{1, std::array{660, 1980, 5280}}, {10, {1200, 3600, 9600}}}) {
        Enter({{"PlayerLevel", level}, {"Gem", 100}, {"Coin", 0}}, "exchange");
        for (int tier = 0; tier < 3; ++tier)
            EXPECT_EQ(game.Text("exchange-" + std::to_string(tier) + "-coins"), std::to_string(coins[tier]));
        game.Tap("exchange-1-buy");
        EXPECT_EQ(PopUp(), "Purchase Success!");
        // The middle tier costs 80 gems. The 20 left over cannot pay for a second one, which must
        // change neither gems nor coins.
        EXPECT_EQ(Int("Gem"), 20);
        EXPECT_EQ(Int("Coin"), coins[1]);
        game.Tap("exchange-1-buy");
        EXPECT_EQ(PopUp(), "Not enough jewel");
        EXPECT_EQ(Int("Gem"), 20);
        EXPECT_EQ(Int("Coin"), coins[1]);
    }
}

// The buy button only opens a confirmation. Cancelling leaves the purse and ShopPackData at 0, and
// the same pack can then be bought.
TEST_F(Shops, APackIsGrantedOnceAndOnlyWhenThePurchaseIsConfirmed) {
    Enter({{"Gem", 0}, {"Coin", 0}}, "packs");
    ASSERT_TRUE(game.Shows("one-pack-0"));
    game.Tap("one-pack-0-buy");
    game.Tap("purchase-cancel");
    EXPECT_EQ(Int("Gem"), 0);
    EXPECT_EQ(Int("ShopPackData"), 0);

    game.Tap("one-pack-0-buy");
    game.Tap("purchase-confirm");
    EXPECT_EQ(PopUp(), "Purchase Success!");
    EXPECT_EQ(Int("Gem"), 300);
    EXPECT_EQ(Int("Coin"), 1000);
    EXPECT_EQ(Int("ShopPackData"), 1);
    // Taken, the offer cannot be bought again in the moment before the shop redraws.
    EXPECT_FALSE(game.CanTap("one-pack-0-buy"));
    game.Wait(1.1f);
    EXPECT_FALSE(game.Shows("one-pack-0"));
    // The next one-time pack waits for a cleared normal stage.
    EXPECT_FALSE(game.Shows("one-pack-1"));
    game.Set("StageClearLevel0", 1);
    // Closed and opened again, so that the packs shown are chosen with the cleared stage already
    // in the save.
    game.Tap("package-shop/frame/close");
    Open("packs");
    EXPECT_TRUE(game.Shows("one-pack-1"));
}

TEST_F(Shops, PacksWithRelicsAreNotSoldWithoutRoomForThem) {
    // Daily pack 3 holds four epic relics. The fourteenth of a month offers it.
    Enter({{"ToDayVal", 14}, {"Gem", 0}}, "packs");
    ASSERT_TRUE(game.Shows("daily-pack-3"));
    // Three free places are one too few for the four relics. The refusal has to come before the
    // confirmation, so that nobody pays for relics that cannot be stored.
    FillInventory(game, 3);
    game.ScrollTo("daily-pack-3-buy");
    game.Tap("daily-pack-3-buy");
    EXPECT_EQ(PopUp(), "Inventory is full");
    EXPECT_FALSE(game.Shows("purchase-confirm"));
    EXPECT_EQ(Int("Gem"), 0);
    EXPECT_EQ(Relics(game), 253);

    // Empties the last filled place, which makes exactly four free. The 252 relics left and the
    // four bought then fill all 256.
    game.Set("LBEQITEM252", -1);
    game.Tap("daily-pack-3-buy");
    game.Tap("purchase-confirm");
    EXPECT_EQ(PopUp(), "Purchase Success!");
    EXPECT_EQ(Int("Gem"), 1800);
    EXPECT_EQ(Relics(game), 256);
    EXPECT_EQ(Int("Scrollcount5"), 200);
}

TEST_F(Shops, TheDailyChoiceDependsOnTheDayOfTheMonthAlone) {
    std::vector<std::string> shown;
    // Day 3 comes twice with another day between, so a choice made at random or carried over from
    // the previous entry would show as a difference.
    for (int day : {3, 17, 3}) {
        Enter({{"ToDayVal", day}}, "packs");
        std::string offered;
        // Writes the offer as a row of digits, one for each pack: 0110 would mean that packs 1 and
        // 2 are shown. Two of the four must be on offer.
        for (int pack = 0; pack < 4; ++pack) offered += game.Shows("daily-pack-" + std::to_string(pack)) ? "1" : "0";
        EXPECT_EQ(std::count(offered.begin(), offered.end(), '1'), 2) << offered;
        shown.push_back(offered);
    }
    EXPECT_EQ(shown[0], shown[2]);
    EXPECT_NE(shown[0], shown[1]);
}

TEST_F(Shops, TheAdPackIsGrantedOnceADayForAFinishedAd) {
    Enter({{"Gem", 0}, {"Energy", 20}}, "packs");
    game.Tap("ad-pack-watch");
    game.Tap("ad-skip");
    EXPECT_EQ(Int("Gem"), 0);
    // The skipped video has not used up the day's offer, so the same button still works.
    game.Tap("ad-pack-watch");
    game.Wait(kAdSeconds);
    EXPECT_EQ(Int("Gem"), 30);
    EXPECT_EQ(Int("Scrollcount5"), 10);
    EXPECT_EQ(Int("Energy"), 25);
    EXPECT_FALSE(game.Shows("ad-pack"));
}

// A plain box costs 60 gems or one BoxKey0, a good one 300 gems or one BoxKey1. The second row
// holds both gems and keys, to show that the key button takes one key and leaves the gems alone.
TEST_F(Shops, BoxesOpenForTheirPrice) {
    struct Case {
        const char* button;
        long long gems, keys0, keys1;
        long long gems_after, keys0_after, keys1_after;
    };
    const Case cases[] = {
        {"plain-box-gems", 60, 0, 0, 0, 0, 0},
        {"plain-box-key", 60, 2, 0, 60, 1, 0},
        {"good-box-gems", 300, 0, 0, 0, 0, 0},
        {"good-box-key", 0, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Enter({{"Gem", c.gems}, {"BoxKey0", c.keys0}, {"BoxKey1", c.keys1}}, "boxes");
        // Relics fill the places from 0 without gaps here, so the count is also the number of the
        // place the next one goes to. Taking it afresh each round allows for relics from earlier
        // rounds.
        const int place = Relics(game);
        game.Tap(c.button);
        EXPECT_EQ(Int("Gem"), c.gems_after);
        EXPECT_EQ(Int("BoxKey0"), c.keys0_after);
        EXPECT_EQ(Int("BoxKey1"), c.keys1_after);
        // The relic is in the save as soon as the box is paid for; the shaking and the reveal only
        // show what was already drawn.
        ASSERT_EQ(Relics(game), place + 1);
        // The box shakes and opens before the relic shows.
        EXPECT_TRUE(game.Shows("box-opening"));
        EXPECT_FALSE(game.Shows("box-reveal"));
        game.Wait(1.5f);
        EXPECT_TRUE(game.Shows("box-reveal"));
        EXPECT_EQ(game.Text("box-result-title"), "NEW ITEM!");
        const int code = static_cast<int>(Int("LBEQITEM" + std::to_string(place)));
        const char* classes[] = {"COMMON", "NORMAL", "RARE", "EPIC"};
        // Each class spans twenty codes, so the division gives its index: code 45 is in class 2,
        // RARE.
        EXPECT_EQ(game.Text("box-relic-class"), classes[code / 20]);
        // The lines describe the relic of the class that was drawn.
        EXPECT_EQ(Raw("box-relic-lines"), GameDataManager::ItemStateDataToString(code));
        // Only the good box offers another at once.
        EXPECT_EQ(game.Shows("box-again"), std::string(c.button).starts_with("good"));
        game.Tap("box-ok");
        EXPECT_FALSE(game.Shows("box-result"));
    }
}

// 560 gems cover one box at 300 and one more at 250, which leaves 10. The third is refused, with
// gems and relics unchanged.
TEST_F(Shops, TheGoodBoxCostsThreeHundredGemsAndTwoHundredFiftyAgain) {
    Enter({{"Gem", 560}}, "boxes");
    game.Tap("good-box-gems");
    game.Wait(1.5f);
    EXPECT_EQ(Int("Gem"), 260);
    game.Tap("box-again-buy");
    game.Wait(1.5f);
    EXPECT_EQ(Int("Gem"), 10);
    EXPECT_EQ(Relics(game), 2);
    game.Tap("box-again-buy");
    EXPECT_EQ(PopUp(), "Not enough jewel");
    EXPECT_EQ(Int("Gem"), 10);
    EXPECT_EQ(Relics(game), 2);
}

TEST_F(Shops, TheFreeBoxIsOfferedOnceAndNotOnAFullInventory) {
    // One gem short of the plain box's price, so the box below can only have come from the video,
    // and the gem button must refuse.
    Enter({{"Gem", 59}}, "boxes");
    ASSERT_TRUE(game.Shows("plain-box-ad"));
    FillInventory(game, 0);
    game.Tap("plain-box-ad");
    EXPECT_EQ(PopUp(), "Inventory is full");
    // Room is checked before the video starts, so the player does not watch one for nothing.
    EXPECT_FALSE(game.Shows("ad-skip"));

    game.Set("LBEQITEM255", -1);
    game.Tap("plain-box-ad");
    game.Wait(kAdSeconds);
    EXPECT_EQ(Relics(game), 256);
    game.Wait(1.5f);
    game.Tap("box-ok");
    // The gem button takes the ad's place, and asks for gems.
    EXPECT_FALSE(game.Shows("plain-box-ad"));
    // Frees a place again; otherwise the full inventory could be the reason for the refusal, not
    // the gems.
    game.Set("LBEQITEM255", -1);
    game.Tap("plain-box-gems");
    EXPECT_EQ(PopUp(), "Not enough jewel");
    EXPECT_EQ(Int("Gem"), 59);
}

// The two prices fit 5 coins plus 10 for each level reached: 5 at level 0 and 595 at level 59. A
// purchase and a refusal are also told apart by their sounds.
TEST_F(Shops, ItemsRiseOneLevelForCoinsUpToSixty) {
    Enter({{"Coin", 5}}, "upgrades");
    EXPECT_EQ(game.Text("upgrade-price"), "5");
    EXPECT_EQ(game.Text("upgrade-stat-lines").empty(), false);
    game.Tap("upgrade-buy");
    EXPECT_EQ(Int("Coin"), 0);
    EXPECT_EQ(Int("ITLvl0"), 1);
    EXPECT_EQ(game.Text("upgrade-item-0-caption"), "+1");
    EXPECT_EQ(LastSound(), Clip(Sfx::MonsterHit));
    game.Tap("upgrade-buy");
    EXPECT_EQ(LastSound(), Clip(Sfx::Dash));
    EXPECT_EQ(PopUp(), "Not enough coin");
    EXPECT_EQ(Int("ITLvl0"), 1);

    // Written straight to the save to spare 59 purchases. The tap on the item then brings up its
    // price at the new level.
    game.Set("ITLvl3", 59);
    game.Set("Coin", 1000);
    game.Tap("upgrade-item-3");
    EXPECT_EQ(game.Text("upgrade-price"), "595");
    game.Tap("upgrade-buy");
    EXPECT_EQ(Int("Coin"), 405);
    EXPECT_EQ(game.Text("upgrade-item-3-caption"), "MAX");
    EXPECT_EQ(game.Text("upgrade-price"), "MAX");
    EXPECT_EQ(game.Text("upgrade-next"), "+61");
    game.Tap("upgrade-buy");
    EXPECT_EQ(LastSound(), Clip(Sfx::Dash));
    // At level 60 the refusal names the limit and not the coins, and the 405 coins stay.
    EXPECT_EQ(PopUp(), "Can’t upgrade anymore");
    EXPECT_EQ(Int("ITLvl3"), 60);
    EXPECT_EQ(Int("Coin"), 405);
}

}  // namespace
