// The hero shop: getting, choosing and levelling heroes.

#include <gmock/gmock.h>

#include "data/heroes.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene.h"
#include "lobby/lobby_fixture.h"

namespace {

using HeroShop = LobbyTest;

// The level caption gives the hero's level and then the player's, which is its limit, so a new
// player reads "0/1".
TEST_F(HeroShop, ANewPlayerSeesTheFirstHeroInUse) {
    Enter({}, "heroes");
    EXPECT_TRUE(game.Shows("hero-in-use"));
    EXPECT_TRUE(game.CanTap("hero-level-up"));
    EXPECT_FALSE(game.Shows("hero-select"));
    EXPECT_EQ(game.Text("hero-0-level"), "0/1");
}

/// The drawing that a figure of the lobby hero is built from.
std::string Look(Node* holder) {
    // A missing holder, figure or drawing gives an empty path, so the caller's comparison fails
    // with a message instead of the test crashing on a null pointer.
    Node* figure = holder ? holder->Find("figure") : nullptr;
    return figure && figure->Get<Figure>() ? std::string(figure->Get<Figure>()->Notes().Path()) : "";
}

TEST_F(HeroShop, TheLobbyHeroWearsTheLookOfTheHeroOnDisplayUntilTheShopCloses) {
    // The two set bits make heroes 0 and 1 the player's own. Hero 4, tapped below, is not owned,
    // so merely looking at it must change the figure.
    Enter({{"SkinData", 0b11}, {"SkinNum", 1}});
    Node* square = game.scene().world.Find("hero");
    EXPECT_THAT(Look(square), testing::StartsWith("Hero/1/"));
    Open("heroes");
    game.Tap("hero-4");
    EXPECT_THAT(Look(square), testing::StartsWith("Hero/4/"));
    EXPECT_THAT(Look(game.Find("hero-figure")), testing::StartsWith("Hero/4/"));
    game.Tap("hero-shop/frame/close");
    // Gives the figure a frame to change back after the window has closed.
    game.Step();
    EXPECT_THAT(Look(square), testing::StartsWith("Hero/1/"));
}

TEST_F(HeroShop, AHeroIsGotOnlyForItsPriceAndOnlyOnce) {
    struct Case {
        int hero;
        const char* currency;
        long long have;
        const char* button;
        bool got;
    };
    const Case cases[] = {
        {2, "Coin", 999, "hero-buy-coins", false}, {2, "Coin", 1000, "hero-buy-coins", true},
        {5, "Gem", 1799, "hero-buy-gems", false},  {5, "Gem", 2000, "hero-buy-gems", true},
        {7, "Gem", 0, "hero-get-7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " with " << c.have);
        // Storing 1 in SkinData leaves only hero 0 owned, which undoes a purchase made by an
        // earlier case in the same game.
        Enter({{"SkinData", 1}, {c.currency, c.have}}, "heroes");
        game.Tap("hero-" + std::to_string(c.hero));
        // Hero 7 is free, so only the two heroes with a price can have a red caption.
        EXPECT_EQ(Red(std::string(c.button) + "-caption"), c.hero < 6 && !c.got);
        game.Tap(c.button);
        const long long price = c.hero == 2 ? 1000 : c.hero == 5 ? 1800 : 0;
        EXPECT_EQ(Int(c.currency), c.got ? c.have - price : c.have);
        // The shift binds tighter than the &, so this reads the hero's own bit: buying hero 5
        // turns 1 into 33, and 33 >> 5 & 1 is 1.
        EXPECT_EQ((Int("SkinData") >> c.hero & 1) == 1, c.got);
        EXPECT_EQ(game.Shows("hero-select"), c.got);
        // A refused purchase is shown by the red price alone, without a message.
        EXPECT_EQ(PopUp(), "");
        if (!c.got) continue;
        // The price buttons are gone, so a second tap has nothing to pay.
        EXPECT_FALSE(game.Shows(c.button));
        game.Tap("hero-select");
        EXPECT_EQ(Int("SkinNum"), c.hero);
        EXPECT_TRUE(game.Shows("hero-in-use"));
    }
}

TEST_F(HeroShop, ALevelUpPaysCoinsAndSapphiresUpToThePlayersLevel) {
    // Level 0 costs 1 sapphire and the first hero price.
    Enter({{"PlayerLevel", 2}, {"Coin", 0}, {"Scrollcount5", 0}}, "heroes");
    game.Tap("hero-level-up");
    EXPECT_TRUE(Red("level-up-price"));
    game.Tap("level-up-buy");
    // Both balances are 0 here, and the coins are the ones reported, so they are checked before
    // the sapphires.
    EXPECT_EQ(PopUp(), "Not enough coin");
    game.Set("Coin", 100000);
    game.Tap("level-up-buy");
    EXPECT_EQ(PopUp(), "Not enough scroll");
    EXPECT_EQ(Int("SkinLevel0"), 0);
    // A level-up refused for want of sapphires must not have taken the coins already.
    EXPECT_EQ(Int("Coin"), 100000);

    game.Set("Scrollcount5", 100);
    game.Tap("level-up-buy");
    EXPECT_EQ(Int("SkinLevel0"), 1);
    EXPECT_LT(Int("Coin"), 100000);
    EXPECT_LT(Int("Scrollcount5"), 100);
    EXPECT_EQ(game.Text("hero-0-level"), "1/2");
    game.Tap("level-up-buy");
    // At the player's level only the locked form shows, and the list has no arrow.
    EXPECT_EQ(Int("SkinLevel0"), 2);
    EXPECT_FALSE(game.Shows("level-up-buy"));
    EXPECT_TRUE(game.Shows("level-up-locked"));
    EXPECT_FALSE(game.Shows("hero-0-up"));
}

TEST_F(HeroShop, AHeroAtItsHighestLevelOffersNoLevelUp) {
    // The player stands five levels above the limit, so it is the hero's own maximum that locks
    // the form.
    Enter({{"PlayerLevel", kMaxHeroLevel + 5},
           {"SkinLevel0", kMaxHeroLevel},
           {"Coin", 10000000},
           {"Scrollcount5", 100000}},
          "heroes");
    game.Tap("hero-level-up");
    EXPECT_TRUE(game.Shows("level-up-locked"));
    EXPECT_FALSE(game.Shows("level-up-buy"));
    EXPECT_EQ(Int("Coin"), 10000000);
}

TEST_F(HeroShop, BonusLinesUnlockAtTheirLevels) {
    for (const auto& [level, unlocked] : {std::pair{39, 1}, {80, 4}}) {
        // Player level 90 lies above both hero levels, so it holds neither back.
        Enter({{"PlayerLevel", 90}, {"SkinLevel0", level}}, "heroes");
        game.Tap("hero-level-up");
        int open = 0;
        for (int k = 0; k < kHeroBonusCount; ++k) open += !game.Shows("bonus-" + std::to_string(k) + "-lock");
        EXPECT_EQ(open, unlocked) << "level " << level;
    }
    // A hero not owned shows its bonuses, all locked.
    Enter({}, "heroes");
    // Enter clears nothing, so the player is still at level 90 from the loop; a low player level
    // is not what locks these lines.
    game.Tap("hero-4");
    game.Tap("hero-bonuses");
    for (int k = 0; k < kHeroBonusCount; ++k) EXPECT_TRUE(game.Shows("locked-bonus-" + std::to_string(k) + "-lock"));
    EXPECT_NE(game.Text("locked-bonus-0-text"), "");
}

}  // namespace
