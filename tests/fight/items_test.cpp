/*
 * Plays the room after a cleared stage and checks what pickups, stands, shops, food, the wheel and
 * the inventory do to stars, coins, gems, hit points and saved items. Enter() writes a save, loads
 * the scene and strikes down the monsters; WalkInto() then walks the hero right until a stand
 * opens its window, in which the test taps. Saves that the run should start from have to be
 * written before the load. PlaItemInfo0 and PlaItemInfo1 hold the weapons, the inventory places
 * follow from PlaItemInfo2, and -1 marks an empty one. Windows that pause the game set the clock
 * scale to 0, so a test can tell from the scale whether one still holds it.
 */
#include <gtest/gtest.h>

#include "data/game_data_manager.h"
#include "data/item_data_manager.h"
#include "data/item_state_data.h"
#include "data/play_data_manager.h"
#include "drive/driver.h"
#include "engine/physics/physics.h"
#include "engine/scene/clock.h"
#include "engine/ui/controls.h"
#include "fight/combat/health.h"
#include "fight/hud/fight_ui_manager.h"
#include "fight/items/item_manager.h"
#include "fight/items/roulette.h"
#include "fight/items/shops.h"
#include "fight/stage/stage_manager.h"
#include "fight/walk.h"
#include "platform/numbers.h"

namespace {

constexpr int kFirstPassive = 6;  ///< The first stage item that is no weapon.

/// The run of a player with some stars, in the rest room after `cleared` stages of chapter 0 in normal mode.
class RestRoom : public testing::Test {
protected:
    // Marks the lessons as done but does not load the scene, so that each test can add its own
    // saves first.
    RestRoom() { driver.Set("TutoFir", 1010); }

    // `cleared` of 1 plays the first stage of a new run. A higher number resumes a run that has
    // one stage fewer behind it and clears the next: Enter(3) saves SNNUM 2 and plays one stage.
    void Enter(int cleared, int stars = 500) {
        driver.Set("Star", stars);
        if (cleared > 1) {
            driver.Set("FirstStart", 1);
            driver.Set("SNNUM", cleared - 1);
            // A resumed run takes its weapons and hit points from the save, so they are given
            // here: weapons 0 and 1, and 450 hit points.
            driver.Set("PlaItemInfo0", 0);
            driver.Set("PlaItemInfo1", 1);
            driver.Set("pHp", 450);
        }
        driver.Load("main");
        ClearStage();
    }

    /// Strikes down every monster of the stage in play as it comes, until the stage is cleared.
    void ClearStage() {
        auto& stage = *StageManager::current;
        // The number is copied before the first blow, and the loop ends when the clear changes it.
        // Monsters come over time, so each pass waits up to 20 seconds for the next one. If none
        // comes, the ASSERT returns from the method, which keeps the loop from running on without
        // end.
        for (const int stage_num = stage.StageNum; stage.StageNum == stage_num;) {
            Health* target = nullptr;
            ASSERT_TRUE(driver.WaitUntil([&] { return (target = NextTarget()) != nullptr; }, 20));
            // The target is searched for again after each blow, as a pointer from an earlier pass
            // may belong to a monster that is gone.
            target->TakeDamage(1e9f, true);
            driver.Step();
        }
    }

    /// Walks right until the window is shown, leaving those that other stands open on the way.
    void WalkInto(const std::string& window) {
        ASSERT_TRUE(WalkRight(
            driver, [&] { return driver.Shows(window); }, 8))
            << window << " never opened";
    }

    // Passes over empty entries in the list, monsters without a Health and those already dying.
    // Null means that there is nobody to strike at this moment, not that the stage is over, so
    // ClearStage waits on it.
    static Health* NextTarget() {
        for (const auto& monster : StageManager::current->MonsterList) {
            if (auto* health = monster ? monster->GetBelow<Health>() : nullptr; health && !health->IsDie) return health;
        }
        return nullptr;
    }

    static ItemManager& Items() { return *ItemManager::current; }
    static Health& Hero() { return *FightUIManager::current->PlayerHealth; }
    // Worked out from the hero's stats rather than read from Health, which gives the tests a
    // second source to compare Health with.
    static float MaxHp() { return PlayDataManager::current->GetTotalState(Stat::Hp); }

    Driver driver;
};

TEST_F(RestRoom, ANewRunSavesItsStartingWeaponsAndAResumedRunGetsThemBack) {
    driver.Set("SkinNum", 3);
    driver.Set("Coin", 120);
    driver.Load("main");
    // Skin 3 decides the weapon in the first slot; the second slot gets weapon 1.
    const int first = GameDataManager::SkinWeapon(3);
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), first);
    EXPECT_EQ(driver.GetInt("PlaItemInfo1"), 1);
    EXPECT_EQ(driver.GetInt("RewardCoin"), 120);
    EXPECT_FLOAT_EQ(Hero().Hp, MaxHp()) << "a run begins at full hit points";

    // Left before anything was picked up, and taken up again after the first clear.
    driver.Set("FirstStart", 7);
    driver.Set("SNNUM", 1);
    // The two items are saved in places 3 and 5, with a gap before each. They must come back side
    // by side in inventory places 0 and 1.
    driver.Set("PlaItemInfo2", -1);
    driver.Set("PlaItemInfo3", kFirstPassive);
    driver.Set("PlaItemInfo5", kFirstPassive + 1);
    // Differs from the 120 coins of the first load, so that a resumed run which took a new
    // snapshot would show 300 in RewardCoin.
    driver.Set("Coin", 300);
    driver.Load("main");
    EXPECT_EQ(Items().EqipSlot[0]->GetItem(), first);
    EXPECT_EQ(Items().EqipSlot[1]->GetItem(), 1);
    EXPECT_EQ(Items().InvenSlotList[0]->GetItem(), kFirstPassive) << "saved items close up";
    EXPECT_EQ(Items().InvenSlotList[1]->GetItem(), kFirstPassive + 1);
    EXPECT_TRUE(Items().InvenSlotList[2]->IsEmpty());
    EXPECT_EQ(driver.GetInt("RewardCoin"), 120) << "the snapshot belongs to the run's start";
}

TEST_F(RestRoom, PickupsPayTheirValueAndTheScore) {
    struct Case {
        int slot, value, mode, chapter;
        // Null stands for the pickup that fills hit points instead of a saved purse.
        const char* key;
        // `gained` is kept apart from `value` because a gem pickup adds 1 even with a value of 9.
        // The points are the chapter value plus one, doubled in hard mode: chapter 3 gives 4,
        // chapter 2 in hard mode gives (2 + 1) * 2 = 6.
        int gained, points;
    };
    const Case cases[] = {
        {0, 7, kNormalMode, 0, "Star", 7, 1},
        {2, 8, kHardMode, 2, "Coin", 8, 6},
        {1, 9, kEventMode, 1, "Gem", 1, 2},
        {3, 12, kNormalMode, 3, nullptr, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        driver.Set("STAGEMODE", c.mode);
        // The chapter is saved under a key for its mode, so hard mode here writes a different key
        // than normal mode does.
        driver.Set("SNLEVEL" + std::to_string(c.mode), c.chapter);
        driver.Set("RankPoint", 0);
        driver.Load("main");
        // Low enough that a heal of 12 shows in full, as 22, without meeting the maximum.
        Hero().SetHp(10);
        // The save is kept from case to case, so the gain is measured as a difference.
        const long long before = c.key ? driver.GetInt(c.key) : 0;
        Node& hero = *StageManager::current->GetPlayerTrans();
        StageManager::current->CreateEatItem(hero, c.slot, c.value);
        // The pickup is dropped at the hero's own place. At 0.2 seconds it is still in flight and
        // cannot be taken; by 0.7 it has come down on him and is gone.
        driver.Wait(0.2f);
        EXPECT_TRUE(!driver.scene().Tagged("I").empty()) << "it is still in the air";
        driver.Wait(0.5f);
        EXPECT_TRUE(driver.scene().Tagged("I").empty()) << "taken where it landed";
        if (c.key) {
            EXPECT_EQ(driver.GetInt(c.key) - before, c.gained);
        } else {
            EXPECT_FLOAT_EQ(Hero().Hp, 10 + c.value);
        }
        EXPECT_EQ(driver.GetInt("RankPoint"), c.points);
    }
}

TEST_F(RestRoom, APickupLeftAloneVanishesAfterSevenSeconds) {
    driver.Load("main");
    // A node of its own, away from the hero, so that the coin lies there untouched. Slot 2 is the
    // coin pickup, so an unchanged Coin at the end shows that it vanished and was not taken.
    Node& far_away = driver.scene().world.Child("far");
    far_away.position = {2.5f, 0.5f};
    StageManager::current->CreateEatItem(far_away, 2, 50);
    // 6.9 seconds are just too few and 6.9 + 0.2 = 7.1 just enough, which puts the end at seven.
    driver.Wait(6.9f);
    EXPECT_EQ(driver.scene().Tagged("I").size(), 1u);
    EXPECT_TRUE(driver.scene().Tagged("I").front()->position.y == 0) << "it landed";
    driver.Wait(0.2f);
    EXPECT_TRUE(driver.scene().Tagged("I").empty());
    EXPECT_EQ(driver.GetInt("Coin"), 0);
}

TEST_F(RestRoom, TheChestDropsTenStarsOnce) {
    // Starts with no stars, so that the balance is exactly what the chest has paid.
    Enter(1, 0);
    driver.SetKey("d", true);
    ASSERT_TRUE(driver.WaitUntil([&] { return driver.scene().world.Find("pickup"); }, 3)) << "the chest opens";
    // The hero stops as soon as the star appears. Walking on would take it, and the check that it
    // lands ahead of him would have nothing to see.
    driver.SetKey("d", false);
    driver.Wait(1);
    EXPECT_EQ(driver.GetInt("Star"), 0) << "the star has hopped out, ahead of the hero";
    driver.SetKey("d", true);
    EXPECT_TRUE(driver.WaitUntil([&] { return driver.GetInt("Star") == 10; }, 1));
    driver.SetKey("d", false);
    // Long enough for the open chest to disappear. The balance is read once more afterwards, since
    // a second payment would show as 20.
    driver.Wait(4);
    EXPECT_EQ(driver.scene().world.Find("chest"), nullptr) << "the open chest is gone";
    EXPECT_EQ(driver.GetInt("Star"), 10);
}

TEST_F(RestRoom, AShopStandLeftAloneGoesAfterFifteenSecondsOfPlay) {
    Enter(1);
    const auto stands = [&](std::string_view name) { return driver.scene().world.Find(name) != nullptr; };
    WalkInto("gift");
    // More than the fifteen seconds a stand has, but spent with the gift window open and the clock
    // at 0.
    driver.Wait(20);
    EXPECT_TRUE(stands("star-stall")) << "time with a window open does not count";
    driver.Tap("gift/leave");
    driver.Wait(11);  // The walk to the gift took about two seconds of the fifteen.
    EXPECT_TRUE(stands("star-stall"));
    // 2 + 11 + 3 = 16 seconds of play, one past the limit for the star stall. The stand with the
    // fallen stars is an event stand and is still there.
    driver.Wait(3);
    EXPECT_FALSE(stands("star-stall"));
    EXPECT_TRUE(stands("stars-stall")) << "an event stand waits longer";
}

TEST_F(RestRoom, TheGiftIsAWeaponThatWaitsForASlot) {
    Enter(1);
    WalkInto("gift");
    EXPECT_EQ(Clock::Scale(), 0) << "the panel pauses the game";
    // Taking the gift closes its window and opens the weapon choice. BuyselectWeapon holds the
    // weapon in the meantime, and it is saved only when a slot is tapped.
    driver.Tap("gift/take");
    EXPECT_FALSE(driver.Shows("gift"));
    EXPECT_EQ(Clock::Scale(), 1);
    ASSERT_TRUE(driver.Shows("weapon-choice"));
    const int weapon = Items().BuyselectWeapon;
    // GetItemType is false for a weapon and true for a passive item, and the other tests sort the
    // offers by it.
    EXPECT_FALSE(ItemDataManager::GetItemType(weapon)) << "a weapon";
    driver.Tap("weapon-choice/equip-1");
    EXPECT_FALSE(driver.Shows("weapon-choice"));
    EXPECT_EQ(driver.GetInt("PlaItemInfo1"), weapon);
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), 0);
    EXPECT_EQ(driver.GetInt("Star"), 500) << "a gift is free";
}

TEST_F(RestRoom, TheStarsPanelPaysAHundredOnce) {
    Enter(1, 0);
    WalkInto("fallen-stars");
    // Read at the panel rather than assumed to be 0, since stars can be picked up on the walk
    // there.
    const long long stars = driver.GetInt("Star");
    EXPECT_FALSE(driver.CanTap("fallen-stars/watch")) << "the stars are free to claim";
    driver.Tap("fallen-stars/take");
    EXPECT_FALSE(driver.Shows("fallen-stars"));
    EXPECT_EQ(driver.GetInt("Star"), stars + 100);
    EXPECT_EQ(driver.scene().world.Find("stars-stall"), nullptr);
}

TEST_F(RestRoom, TheBargainTakesHalfTheHitPointsForAnItem) {
    Enter(2);
    const float hp = Hero().Hp, max_hp = Hero().MaxHp;
    WalkInto("bargain");
    driver.Tap("bargain/take");
    EXPECT_FALSE(driver.Shows("bargain"));
    // The inventory was empty, so the item must be in its first place, PlaItemInfo2.
    EXPECT_TRUE(ItemDataManager::GetItemType(driver.GetInt("PlaItemInfo2"))) << "a passive item, stored";
    // The item is drawn at random and may change the hit points itself, hence the margin. With 450
    // before and an item that leaves the maximum alone, the result may lie between 225 - 90 and
    // 225 + 90.
    EXPECT_NEAR(Hero().Hp, hp / 2, hp * 0.2f + (Hero().MaxHp - max_hp) / 2)
        << "half, give or take the item's own hit points";
    EXPECT_FLOAT_EQ(std::stof(driver.Get("pHp")), Hero().Hp) << "saved, so that leaving the game keeps them off";
}

TEST_F(RestRoom, TheBargainTakesNoHitPointsWhenTheInventoryIsFull) {
    // Filled before Enter, which resumes the run with these places and itself writes only the two
    // weapon places.
    for (int place = 0; place < ItemManager::kInventoryPlaces; ++place)
        driver.Set("PlaItemInfo" + std::to_string(2 + place), kFirstPassive);
    Enter(2);
    const float hp = Hero().Hp;
    WalkInto("bargain");
    driver.Tap("bargain/take");
    EXPECT_EQ(driver.Text("message-text"), "Inventory is full");
    // The window closes and the hit points stay as they were: with no room for the item, the hero
    // pays nothing.
    EXPECT_FALSE(driver.Shows("bargain")) << "the offer is spent all the same";
    EXPECT_EQ(Hero().Hp, hp);
}

TEST_F(RestRoom, TheSpringHealsThreeRecoveries) {
    Enter(5);
    // One hit point leaves as much room as there can be, so that the heal is visible.
    Hero().SetHp(1);
    WalkInto("spring");
    const float heal = 3 * PlayDataManager::current->GetTotalState(Stat::HpRecover);
    // rfind with a start of 0 looks for the text at the very beginning only, so this compares the
    // opening words and leaves the rest of the label open.
    EXPECT_EQ(driver.Text("offer-effect").rfind(FloatText(heal) + " Recover HP", 0), 0u);
    driver.Tap("spring/take");
    // The heal stops at the maximum, so the smaller of the two values is expected.
    EXPECT_FLOAT_EQ(Hero().Hp, std::min(MaxHp(), 1 + heal));
}

TEST_F(RestRoom, EveryPanelCanBeLeft) {
    Enter(1);
    WalkInto("gift");
    driver.Tap("gift/leave");
    EXPECT_FALSE(driver.Shows("gift"));
    EXPECT_EQ(Clock::Scale(), 1);
    EXPECT_EQ(driver.GetInt("PlaItemInfo1"), 1) << "nothing was taken";
}

/// The offers of the star shop now shown, by their place.
std::vector<ShopItemBtn*> Offers(Driver& driver) {
    // The pointers lead to parts of the cards in the scene and hold only as long as those cards
    // exist, so they are fetched again after each load.
    std::vector<ShopItemBtn*> offers;
    for (Node* card : driver.Find("star-shop/offers")->Children()) offers.push_back(card->Get<ShopItemBtn>());
    return offers;
}

// Asks the item data instead of reading the label, so that the label and the amount paid can both
// be checked against it.
int Price(const ShopItemBtn* offer) { return ItemDataManager::current->GetItemPrice(offer->Itemindex); }

// Builds the path that Tap expects, from the shop's name and that of the card's node.
std::string Card(const ShopItemBtn* offer) { return "star-shop/" + offer->node().name; }

TEST_F(RestRoom, TheStarShopOffersTwoWeaponsAndTwoItemsAtTheirPrice) {
    Enter(1);
    WalkInto("star-shop");
    EXPECT_EQ(Clock::Scale(), 0);
    const auto offers = Offers(driver);
    ASSERT_EQ(offers.size(), 4u);
    // Two of the four are passive items, which leaves two weapons.
    EXPECT_EQ(std::ranges::count_if(offers, [](auto* o) { return ItemDataManager::GetItemType(o->Itemindex); }), 2);
    for (auto* offer : offers) {
        // Weapons 0 and 1 are the ones this run begins with, and the shop does not offer them.
        EXPECT_GE(offer->Itemindex, 2);
        EXPECT_EQ(offer->ItemPrice->text, std::to_string(Price(offer)));
    }
    driver.Tap("star-shop/close");
    EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(RestRoom, BuyingAnItemPaysAtOnceAndTooFewStarsBuyNothing) {
    Enter(1, 0);
    driver.Set("Star", 1);
    WalkInto("star-shop");
    const auto offers = Offers(driver);
    const auto passive =
        std::ranges::find_if(offers, [](auto* o) { return ItemDataManager::GetItemType(o->Itemindex); });
    // The search gives an iterator to a pointer, hence the two stars. The shop has two passive
    // offers, so the search finds one.
    ShopItemBtn& item = **passive;
    driver.Tap(Card(&item));
    EXPECT_EQ(driver.Text("message-text"), "Not enough Stars");
    EXPECT_FALSE(item.SoldOutObj->Shown());
    EXPECT_EQ(driver.GetInt("PlaItemInfo2"), -1);

    // Five more than the price, so that the rest shows what was paid: 5 after the purchase, and
    // still 5 after a tap on the sold card.
    driver.Set("Star", Price(&item) + 5);
    driver.Tap(Card(&item));
    EXPECT_TRUE(item.SoldOutObj->Shown());
    EXPECT_EQ(driver.GetInt("Star"), 5);
    EXPECT_EQ(driver.GetInt("PlaItemInfo2"), item.Itemindex);
    driver.Tap(Card(&item));
    EXPECT_EQ(driver.GetInt("Star"), 5) << "sold out";
    EXPECT_EQ(driver.GetInt("PlaItemInfo3"), -1);
}

TEST_F(RestRoom, ABoughtWeaponIsPaidOnlyWhenItGetsASlot) {
    Enter(1);
    WalkInto("star-shop");
    auto weapons = Offers(driver);
    // Works on a copy of the list, from which the passive items are taken out to leave the two
    // weapons.
    std::erase_if(weapons, [](auto* o) { return ItemDataManager::GetItemType(o->Itemindex); });
    ASSERT_EQ(weapons.size(), 2u);
    const int stars = static_cast<int>(driver.GetInt("Star"));

    // The card is sold as soon as it is tapped, but the stars go only when a slot is chosen.
    // Closing the choice therefore leaves both the purse and the two slots as they were, while the
    // weapon is lost.
    driver.Tap(Card(weapons[0]));
    EXPECT_TRUE(weapons[0]->SoldOutObj->Shown()) << "sold at once";
    ASSERT_TRUE(driver.Shows("weapon-choice"));
    EXPECT_EQ(driver.GetInt("Star"), stars) << "not yet paid";
    driver.Tap("weapon-choice/close");
    EXPECT_EQ(driver.GetInt("Star"), stars) << "closing the choice drops the weapon, unpaid";
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), 0);
    EXPECT_EQ(driver.GetInt("PlaItemInfo1"), 1);

    driver.Tap(Card(weapons[1]));
    driver.Tap("weapon-choice/equip-0");
    // Only the second weapon has been paid for; the first one left the balance alone.
    EXPECT_EQ(driver.GetInt("Star"), stars - Price(weapons[1]));
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), weapons[1]->Itemindex) << "the old weapon is replaced";
}

TEST_F(RestRoom, FoodIsBoughtALevelAtATimeAtADoublingPrice) {
    Enter(2);
    WalkInto("food-shop");
    std::vector<FoodBtn*> foods;
    for (Node* card : driver.Find("food-shop/foods")->Children()) {
        // Cards of foods that are not on offer stay in the list but are hidden, so they are passed
        // over.
        if (card->Shown()) foods.push_back(card->Get<FoodBtn>());
    }
    ASSERT_EQ(foods.size(), 4u);
    FoodBtn& food = *foods.front();
    const int first = food.price;
    // The base price is 5 to 29, to which the stage number is added: 7 to 31 here.
    EXPECT_GE(first, 5 + 2);
    EXPECT_LT(first, 30 + 2) << "at stage number 2";
    const std::string card = "food-shop/food-" + std::to_string(food.btnIndex);
    const int stars = static_cast<int>(driver.GetInt("Star"));
    driver.Tap(card);
    driver.Tap(card);
    // The price doubles with each level. A food at 10 costs 10 + 20 = 30 for two levels and then
    // asks 40, which is three times and four times the first price.
    EXPECT_EQ(driver.GetInt("Star"), stars - 3 * first);
    EXPECT_EQ(food.price, 4 * first);
    EXPECT_EQ(driver.GetInt("Upfood" + std::to_string(food.btnIndex)), 2);
    EXPECT_EQ(food.ItemName->text, "Lv.2 " + food.StrOrigin);

    // One star short of the next price, the closest case that must still be refused.
    driver.Set("Star", food.price - 1);
    driver.Tap(card);
    EXPECT_EQ(driver.Text("message-text"), "Not enough Stars");
    EXPECT_EQ(driver.GetInt("Upfood" + std::to_string(food.btnIndex)), 2);

    // Level 15 is the top. The stars are plenty for the price, at most 4 * 31 = 124, so the
    // refusal can only come from the level.
    driver.Set("Upfood" + std::to_string(food.btnIndex), 15);
    driver.Set("Star", 10000);
    driver.Tap(card);
    EXPECT_EQ(driver.Text("message-text"), "Max Level");
    EXPECT_EQ(driver.GetInt("Star"), 10000);
}

TEST(Food, APotatoRaisesTheMaximumByAFifthOfItsBaseAndTheHitPointsByHalfAsMuch) {
    constexpr int kPotato = 1;
    // The foods on offer change with the seed. Seeds 1 to 19 are tried with a new game each, and
    // the first one that offers potatoes is the one checked.
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        Driver driver(Driver::Options{.seed = seed});
        driver.Set("TutoFir", 1010);
        driver.Set("Star", 1000);
        driver.Load("main");
        ItemManager::current->FoodWindowActive();
        driver.Step();
        // Without the potato among the offers its card cannot be tapped, and the next seed gets
        // its turn.
        if (!driver.CanTap("food-shop/food-1")) continue;

        Health& hero = *FightUIManager::current->PlayerHealth;
        hero.SetHp(100);
        const float base = hero.MaxHp;
        driver.Tap("food-shop/food-1");
        driver.Tap("food-shop/food-1");
        EXPECT_EQ(driver.GetInt("Upfood" + std::to_string(kPotato)), 2);
        // Both levels are reckoned from the maximum before the first one. With a base of 500 each
        // adds 100, for 700 in all; building the second on the raised maximum would give 720. The
        // hit points gain half of that, from 100 to 200.
        const float gain = 2 * static_cast<float>(RoundToInt(0.2f * base));
        EXPECT_FLOAT_EQ(hero.MaxHp, base + gain) << "each level adds a fifth of the maximum without potatoes";
        EXPECT_FLOAT_EQ(hero.Hp, 100 + gain / 2);
        EXPECT_FLOAT_EQ(std::stof(driver.Get("pHp")), hero.Hp) << "saved, so that a run left now keeps them";
        return;
    }
    // Reached only when none of the seeds offered a potato, so that the test does not pass without
    // having checked anything.
    FAIL() << "no potato on offer";
}

TEST_F(RestRoom, TheWheelSpinsOncePaysItsSectorAndCannotBeLeftWhileItTurns) {
    Enter(3);
    WalkInto("wheel");
    auto& wheel = *driver.Find("wheel")->Get<Roulette>();
    const int coins = static_cast<int>(driver.GetInt("Coin")), gems = static_cast<int>(driver.GetInt("Gem"));
    driver.Tap("wheel/spin");
    EXPECT_FALSE(driver.CanTap("wheel/close")) << "a spinning wheel cannot be left";
    driver.TapKey("Escape");
    EXPECT_TRUE(driver.Shows("wheel"));
    EXPECT_EQ(Clock::Scale(), 0);
    // The wheel holds the clock at 0 while it turns, so the return to 1 marks the end of the spin.
    // The sector is read after that.
    ASSERT_TRUE(driver.WaitUntil([] { return Clock::Scale() == 1; }, 5)) << "three seconds of spin";
    const int sector = wheel.Sector();
    const int level = PlayDataManager::current->GetPlayerLevel();
    // There are two kinds of wheel. One pays coins in each sector it rewards. The other pays gems
    // in sectors 0 to 2 and coins from 3 on, although both amounts come from GemReward.
    if (wheel.RewardType == Roulette::Prizes::Coins) {
        EXPECT_EQ(driver.GetInt("Coin") - coins, Roulette::CoinReward(sector, level));
    } else if (sector < 3) {
        EXPECT_EQ(driver.GetInt("Gem") - gems, Roulette::GemReward(sector, level));
    } else {
        EXPECT_EQ(driver.GetInt("Coin") - coins, Roulette::GemReward(sector, level));
    }
    EXPECT_TRUE(driver.Shows("wheel")) << "it lingers";
    driver.Wait(2.1f);
    EXPECT_FALSE(driver.Shows("wheel"));

    // Another wheel stand in the same run shows the spent wheel, which can be left.
    Node& hero = *StageManager::current->GetPlayerTrans();
    // Put a little to the right of the hero, so that walking right leads into it.
    driver.scene().world.Spawn(StageManager::current->StagEndPrefabs.at(StageManager::Wheel),
                               hero.WorldPosition() + Vec2{0.3f, 0});
    WalkInto("wheel");
    // The path leads to the spin node, and GetAbove finds the Button it belongs to. A wheel that
    // has been spun cannot be spun again in this run.
    EXPECT_FALSE(driver.Find("wheel/spin")->GetAbove<Button>()->Interactable());
    driver.Tap("wheel/close");
    EXPECT_FALSE(driver.Shows("wheel"));
    EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(RestRoom, AnAdBringsTwoBonusChestsIntoTheNextRoom) {
    Enter(1);
    WalkInto("star-shop");
    driver.Tap("star-shop/bonus-chests");
    driver.Tap("bonus-prompt/yes");
    ASSERT_TRUE(driver.Shows("ad"));
    // Outlasts the video, after which the bonus is noted in AdsItem as 77. That mark is cleared
    // once the chests stand in the next room.
    driver.Wait(3.5f);
    EXPECT_FALSE(driver.Shows("ad"));
    EXPECT_EQ(driver.GetInt("AdsItem"), 77) << "the bonus waits for the next room";
    EXPECT_FALSE(driver.Shows("star-shop/bonus-chests")) << "one bonus at a time";
    driver.Tap("star-shop/close");

    // The door disappears when the hero has gone through, which shows that the next room is in
    // play.
    ASSERT_TRUE(WalkRight(driver, [&] { return !driver.scene().world.Find("door"); }));
    std::vector<float> chests;  // Still closed.
    for (const auto& chest : driver.scene().Tagged("I")) {
        // Chests share the tag with pickups, so the name tells them apart. An opened chest has no
        // Collider any more and is left out, so the list holds the places of the closed ones.
        if (chest->name == "chest" && chest->Get<Collider>()) chests.push_back(chest->position.x);
    }
    EXPECT_EQ(chests, (std::vector{0.9f, 1.5f}));
    EXPECT_NE(driver.GetInt("AdsItem"), 77);
}

TEST_F(RestRoom, ASkippedAdBringsNoChests) {
    Enter(1);
    WalkInto("star-shop");
    driver.Tap("star-shop/bonus-chests");
    driver.Tap("bonus-prompt/yes");
    driver.Tap("ad-skip");
    EXPECT_NE(driver.GetInt("AdsItem"), 77);
    // With the video skipped the bonus is not used up, and the offer stays on the shop's window.
    EXPECT_TRUE(driver.Shows("star-shop/bonus-chests"));
}

TEST_F(RestRoom, AWeaponMovesBetweenSlotsAndTheLastOneIsNeverDropped) {
    driver.Load("main");
    const int first = static_cast<int>(driver.GetInt("PlaItemInfo0"));
    driver.TapKey("i");
    ASSERT_TRUE(driver.Shows("inventory"));
    EXPECT_EQ(Clock::Scale(), 0);
    driver.Tap("inventory/weapon-1");
    EXPECT_EQ(driver.Text("item-name"), ItemDataManager::GetItemName(1));
    driver.Tap("inventory/strip");
    ASSERT_TRUE(driver.Shows("weapon-choice"));
    // Weapon 1 goes into the slot of the first weapon, which is replaced, and its own slot is left
    // empty as -1.
    driver.Tap("weapon-choice/equip-0");
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), 1) << "the second weapon took the first one's place";
    EXPECT_EQ(driver.GetInt("PlaItemInfo1"), -1);

    driver.Tap("inventory/weapon-0");
    driver.Tap("inventory/strip");
    // The weapon has been taken out of its slot, but no new one is chosen. Closing the choice has
    // to put it back, or the hero would be left without a weapon.
    driver.Tap("weapon-choice/close");
    EXPECT_EQ(driver.GetInt("PlaItemInfo0"), 1) << "the hero keeps its last weapon";
    EXPECT_EQ(Items().EqipSlot[0]->GetItem(), 1);
    // Were the first weapon also number 1, the check of slot 0 would hold even if nothing had
    // moved.
    EXPECT_NE(first, 1);

    driver.Tap("inventory/close");
    EXPECT_FALSE(driver.Shows("inventory"));
    EXPECT_EQ(Clock::Scale(), 1);
}

TEST_F(RestRoom, ADiscardedItemStaysGone) {
    driver.Set("FirstStart", 1);
    driver.Set("SNNUM", 2);
    // Items 6, 7 and 8 go into saved places 2, 3 and 4, which the inventory shows as places 0, 1
    // and 2. Discarding place 1 therefore empties PlaItemInfo3.
    for (int place = 0; place < 3; ++place)
        driver.Set("PlaItemInfo" + std::to_string(2 + place), kFirstPassive + place);
    driver.Load("main");
    const float max_hp = MaxHp();
    driver.TapKey("i");
    driver.Tap("inventory/place-1");
    EXPECT_EQ(driver.Text("item-name"), ItemDataManager::GetItemName(kFirstPassive + 1));
    EXPECT_FALSE(driver.CanTap("inventory/strip")) << "an item is discarded, not moved";
    driver.Tap("inventory/sell");
    EXPECT_FALSE(driver.Shows("item-details"));
    EXPECT_EQ(driver.GetInt("PlaItemInfo3"), -1) << "saved at once";
    driver.Tap("inventory/close");
    // The maximum may fall only by what item 7 gave. The lambda reads that share into an
    // ItemStateData of its own, without touching the hero's totals.
    EXPECT_EQ(
        MaxHp(), max_hp -
                     [] {
                         ItemStateData bonus;
                         ItemDataManager::AddItemStateData(kFirstPassive + 1, bonus);
                         return bonus.HP;
                     }())
        << "the hero is rebuilt when the window closes";

    // A second load shows that the item is gone from the save too. The gap it left closes up, so
    // item 8 moves from place 2 to place 1.
    driver.Load("main");
    EXPECT_EQ(Items().InvenSlotList[0]->GetItem(), kFirstPassive);
    EXPECT_EQ(Items().InvenSlotList[1]->GetItem(), kFirstPassive + 2);
    EXPECT_TRUE(Items().InvenSlotList[2]->IsEmpty());
}

TEST_F(RestRoom, AFullInventoryBuysNoItem) {
    for (int place = 0; place < ItemManager::kInventoryPlaces; ++place)
        driver.Set("PlaItemInfo" + std::to_string(2 + place), kFirstPassive);
    Enter(3);
    WalkInto("star-shop");
    const auto offers = Offers(driver);
    ShopItemBtn& item =
        **std::ranges::find_if(offers, [](auto* o) { return ItemDataManager::GetItemType(o->Itemindex); });
    // Read after the walk, so that stars gathered on the way do not count as a change.
    const long long stars = driver.GetInt("Star");
    driver.Tap(Card(&item));
    EXPECT_EQ(driver.Text("message-text"), "Inventory is full");
    EXPECT_EQ(driver.GetInt("Star"), stars);
    EXPECT_FALSE(item.SoldOutObj->Shown()) << "still on sale";
}

TEST(Wheel, SectorsPayByTheirTable) {
    // At level 1 the coin sectors tried pay 320, then 1.3 times as much, 416, then 1.6 times as
    // much, 512, and sector 6 pays nothing.
    EXPECT_EQ(Roulette::CoinReward(0, 1), 320);
    EXPECT_EQ(Roulette::CoinReward(2, 1), 416);
    EXPECT_EQ(Roulette::CoinReward(5, 1), 512);
    EXPECT_EQ(Roulette::CoinReward(6, 1), 0);
    // Sectors 2 and 3 lie on either side of the change from gems to coins: 30 gems on one, 15
    // coins on the other.
    EXPECT_EQ(Roulette::GemReward(2, 9), 30);
    EXPECT_EQ(Roulette::GemReward(3, 9), 15);
}

}  // namespace
