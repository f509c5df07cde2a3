// The relic window and the stat roll.

#include <set>
#include <utility>

#include "data/game_data_manager.h"
#include "lobby/equipment/relics.h"
#include "lobby/lobby_fixture.h"

namespace {

using Relics = LobbyTest;

// The class numbers that go into a relic's code; 0 is the common class.
constexpr int kNormal = 1, kEpic = 3, kLegend = 5;
/// A ring (kind 8) and a sword (kind 0) of the given class.
constexpr int Ring(int rarity) { return 8 + 20 * rarity; }
// A code is the kind plus 20 times the class, so code % 20 gives the kind and code / 20 the class:
// an epic ring is 8 + 60 = 68.
constexpr int Sword(int rarity) { return 20 * rarity; }

// A relic lives in a numbered place, which has one key for its code and one for its level. An
// empty place holds -1. The LoobyEquipIT keys store the number of the worn place, not the relic's
// code.
std::string Place(int place) { return "LBEQITEM" + std::to_string(place); }
std::string Level(int place) { return "LBEQITEMLEVEL" + std::to_string(place); }

TEST_F(Relics, TheGridShowsEveryRelicButTheWornOnesHighestCodeFirst) {
    // Every code from 0 to 119 occurs at least twice, since 256 places go through the 120 codes
    // two times and then through 0 to 15 once more.
    for (int place = 0; place < 256; ++place) game.Set(Place(place), place % 120);
    Enter({{"LoobyEquipIT0", 119}, {"LoobyEquipIT1", 100}}, "relics");
    int shown = 0;
    while (shown < 256 && game.Find("relic-cell-" + std::to_string(shown))) ++shown;
    // 256 places less the two worn ones.
    EXPECT_EQ(shown, 254);
    // Place 119 is worn, and place 239 has the same code, so that code still leads the grid.
    game.Tap("relic-0");
    EXPECT_EQ(game.Text("relic-info-name"), GameDataManager::GetItemName(119 % 20));
    EXPECT_EQ(game.Text("relic-info-class"), "LEGEND");
    game.Tap("relic-info/frame/close");
    game.ScrollTo("relic-253");
    // The last cell holds the lowest code; code 0 belongs to the common class.
    game.Tap("relic-253");
    EXPECT_EQ(game.Text("relic-info-class"), "COMMON");
}

TEST_F(Relics, AButtonReadsMaxLevelAtItsOwnClasssHighestLevel) {
    // Common relics end at 20 and epic ones at 40.
    Enter({{Place(0), Sword(0)},
           {Level(0), 20},
           {Place(1), Sword(kEpic)},
           {Level(1), 30},
           {"Coin", 1000000},
           {"Scrollcount0", 1000}},
          "relics");
    // The grid sorts by code, so the epic sword, 60, comes before the common one, 0, although it
    // lies in the later place.
    EXPECT_EQ(game.Text("relic-0-caption"), "LV.30");
    EXPECT_EQ(game.Text("relic-1-caption"), "MAX LEVEL");
    game.Tap("relic-1");
    EXPECT_EQ(game.Text("relic-info-level"), "LV.20/20");
    EXPECT_EQ(game.Text("relic-info-price"), "MAX LEVEL");
    // Coins and scrolls are plentiful, so only the class limit can refuse this tap.
    game.Tap("relic-upgrade");
    EXPECT_EQ(PopUp(), "Can’t upgrade anymore");
    EXPECT_EQ(Int(Level(0)), 20);
}

TEST_F(Relics, AnUpgradePaysScrollsAndCoinsOrChangesNothing) {
    Enter({{Place(0), Sword(kNormal)}, {"Coin", 99}, {"Scrollcount0", 0}}, "relics");
    game.Tap("relic-0");
    EXPECT_EQ(game.Text("relic-info-price"), "x100");
    game.Tap("relic-upgrade");
    // Both balances are too low, and the scrolls are the ones reported, so they are checked before
    // the coins.
    EXPECT_EQ(PopUp(), "Not enough scroll");
    game.Set("Scrollcount0", 1);
    game.Tap("relic-upgrade");
    EXPECT_EQ(PopUp(), "Not enough coin");
    // Neither refusal may have raised the level; a level key that was never written reads as 0.
    EXPECT_EQ(Int(Level(0)), 0);
    game.Set("Coin", 100);
    game.Tap("relic-upgrade");
    EXPECT_EQ(Int(Level(0)), 1);
    EXPECT_EQ(Int("Coin"), 0);
    EXPECT_EQ(Int("Scrollcount0"), 0);
    EXPECT_EQ(game.Text("scroll-count-0"), "x0");
    EXPECT_EQ(game.Text("relic-info-level"), "LV.1/25");
}

TEST_F(Relics, RingsAreWornInTheSlotThePlayerChooses) {
    // The codes 8, 28 and 0 sort as 28, 8, 0, which puts the normal ring first and the sword last.
    Enter({{Place(0), Ring(0)}, {Place(1), Ring(kNormal)}, {Place(2), Sword(0)}}, "relics");
    game.Tap("relic-2");  // The common sword, last in the grid.
    game.Tap("relic-equip");
    EXPECT_EQ(Int("LoobyEquipIT0"), 2);
    game.Tap("relic-0");  // The normal ring.
    game.Tap("relic-equip");
    ASSERT_TRUE(game.Shows("relic-chooser-0"));
    game.Tap("relic-choose-3");
    // The slot holds 1, the ring's place, and not its code 28.
    EXPECT_EQ(Int("LoobyEquipIT3"), 1);
    EXPECT_FALSE(game.Shows("relic-chooser-0"));
    // A worn relic leaves the grid and is taken off from its slot.
    EXPECT_FALSE(game.Shows("relic-1"));
    game.Tap("relic-slot-3");
    EXPECT_EQ(game.Text("relic-equip-caption"), "Remove");
    game.Tap("relic-equip");
    EXPECT_EQ(Int("LoobyEquipIT3"), -1);
}

TEST_F(Relics, DismantlingRefundsTheRelicAndEmptiesItsSlot) {
    // A normal sword at level 2 gives back 200 + 100 + 200 coins and 2 + 1 + 2 scrolls.
    Enter({{Place(0), Sword(kNormal)}, {Level(0), 2}, {"LoobyEquipIT0", 0}, {"Coin", 0}, {"Scrollcount0", 0}},
          "relics");
    // A worn relic is not in the grid, so its panel is opened through the slot.
    game.Tap("relic-slot-0");
    game.Tap("relic-dismantle");
    EXPECT_EQ(game.Text("relic-dismantle-coins"), "500");
    EXPECT_EQ(game.Text("relic-dismantle-scrolls"), "5");
    // Declining changes nothing and leaves the panel open, so the button can be tapped again.
    game.Tap("relic-dismantle-prompt/no");
    EXPECT_EQ(Int(Place(0)), Sword(kNormal));
    game.Tap("relic-dismantle");
    game.Tap("relic-dismantle-prompt/yes");
    EXPECT_EQ(Int(Place(0)), -1);
    EXPECT_EQ(Int("Coin"), 500);
    EXPECT_EQ(Int("Scrollcount0"), 5);
    EXPECT_EQ(Int("LoobyEquipIT0"), -1);
    // A relic that later lands in the place is not worn.
    EXPECT_EQ(game.Text("relic-slot-0-caption"), "LV.0");
}

TEST_F(Relics, ThreeEqualRelicsCombineIntoOneOfTheNextClass) {
    // Four equal epic rings, one of them worn: three go into the combination and the fourth shows
    // that no more than needed are taken.
    Enter({{Place(3), Ring(kEpic)},
           {Level(3), 4},
           {Place(5), Ring(kEpic)},
           {Place(9), Ring(kEpic)},
           {Place(12), Ring(kEpic)},
           {"LoobyEquipIT2", 5},
           {"Coin", 0}},
          "relics");
    game.Tap("relic-0");  // Place 3, first among equals.
    game.Tap("relic-combine");
    EXPECT_TRUE(game.Shows("relic-combine-yes"));
    // The result keeps the level of the relic it was started from, here 4.
    EXPECT_EQ(game.Text("relic-combined-caption"), "LV.4");
    game.Tap("relic-combine-yes");
    EXPECT_EQ(Int(Place(3)), Ring(kEpic + 1));
    EXPECT_EQ(Int(Level(3)), 4);
    // The two lowest other places are used up and refunded, worn or not.
    EXPECT_EQ(Int(Place(5)), -1);
    EXPECT_EQ(Int(Place(9)), -1);
    EXPECT_EQ(Int(Place(12)), Ring(kEpic));
    EXPECT_EQ(Int("LoobyEquipIT2"), -1);
    // The two rings used up were equal epic ones at level 0, so each gave back 400.
    EXPECT_EQ(Int("Coin"), 800);

    // Two are not enough, and a legend combines no further.
    game.Tap("relic-cell-1/relic-1");
    game.Tap("relic-combine");
    EXPECT_FALSE(game.Shows("relic-combine-yes"));
    game.Tap("relic-combine-window/frame/close");
    game.Set(Place(12), Sword(kLegend));
    game.Tap("relic-info/frame/close");
    game.Tap("relics/frame/close");
    // The code was changed behind the open window, so the window is closed and opened again to
    // show it. The legend sword, 100, then comes before the 88.
    Open("relics");
    game.Tap("relic-0");
    EXPECT_FALSE(game.Shows("relic-combine"));
}

TEST_F(Relics, TheBackKeyClosesWhatOpenedOverTheDetailPanelFirst) {
    constexpr std::pair<const char*, const char*> kOpensOver[] = {{"relic-dismantle", "relic-dismantle-prompt"},
                                                                  {"relic-combine", "relic-combine-window"}};
    for (const auto& [button, over] : kOpensOver) {
        Enter({{Place(0), Ring(kNormal)}}, "relics");
        game.Tap("relic-0");
        game.Tap(button);
        ASSERT_TRUE(game.Shows(over)) << over;
        game.TapKey("Escape");
        EXPECT_FALSE(game.Shows(over)) << over;
        EXPECT_TRUE(game.Shows("relic-info")) << over;
        // The first press must close only the upper window; this one closes the detail panel and
        // leaves the relic window beneath it.
        game.TapKey("Escape");
        EXPECT_FALSE(game.Shows("relic-info")) << over;
        EXPECT_TRUE(game.Shows("relics")) << over;
    }
}

using StatRoll = LobbyTest;

TEST_F(StatRoll, TheSlotsStopOnTheRaisedStatAndTheBackKeyWaits) {
    // Exactly the price of one roll, so the balance must end at 0.
    Enter({{"Coin", 300}, {"PlayerLevel", 1}}, "training");
    EXPECT_EQ(game.Text("stat-roll-count"), "0 upgrades");
    EXPECT_EQ(game.Text("stat-roll-buy-caption"), "x300");
    game.Tap("stat-roll-buy");
    EXPECT_EQ(Int("Coin"), 0);
    int raised = -1;
    // The stat is raised and paid for at the tap, before the slots have stopped, so the outcome
    // can be read here and compared with what they show. A result of -1 would mean that nothing
    // was raised.
    for (int type = 0; type < 8; ++type) raised = Int("st" + std::to_string(type)) == 1 ? type : raised;
    ASSERT_NE(raised, -1);
    // While the slots run neither the key nor the close button may shut the window.
    game.TapKey("Escape");
    EXPECT_TRUE(game.Shows("stat-roll"));
    EXPECT_FALSE(game.CanTap("stat-roll/frame/close"));
    // The last slot to light shows the raised stat.
    std::string last;
    int lit = 0;
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            for (int slot = 0; slot < 8; ++slot) {
                const std::string name = "stat-slot-" + std::to_string(slot);
                // A slot stays lit over several frames; comparing its name with the last one
                // counts it once each time the light moves to it.
                if (game.Find(name + "/lit")->tint.a > 0.9f && game.Text(name + "-name") != last) {
                    last = game.Text(name + "-name");
                    ++lit;
                }
            }
            return game.Shows("stat-result");
        },
        10));
    // The light makes eight steps for stat 0 and one more for each later stat, up to 15 for stat
    // 7.
    EXPECT_EQ(lit, 8 + raised);
    EXPECT_EQ(LastSound(), Clip(Sfx::MonsterHit));
    EXPECT_EQ(last, GameDataManager::GetStateName(raised));
    EXPECT_EQ(game.Text("stat-result-name"), GameDataManager::GetStateName(raised));
    EXPECT_EQ(game.Text("stat-result-level"), "Lv.1");
    EXPECT_FALSE(game.Shows("stat-result-ok"));
    // The button comes up only some time after the result, hence the wait before tapping it.
    game.Wait(2.1f);
    game.Tap("stat-result-ok");
    // Total 1 at player level 1 still allows one more roll; total 2 does not.
    EXPECT_TRUE(game.Shows("stat-roll-buy"));
    game.Set("st" + std::to_string(raised), 2);
    game.Tap("stat-roll/frame/close");
    // The total was changed behind the window, so it is opened again to read the new value.
    Open("training");
    EXPECT_EQ(game.Text("stat-roll-count"), "(1)There is not enough level.");
    EXPECT_FALSE(game.Shows("stat-roll-buy"));
    game.TapKey("Escape");
    EXPECT_FALSE(game.Shows("stat-roll"));
}

}  // namespace

namespace {

using AnyTaps = LobbyTest;

/// Balances that no tap may take below zero, and slots that wear only relics of their type, each once.
void ExpectSound(Driver& game) {
    for (const char* key : {"Coin", "Gem", "BoxKey0", "BoxKey1"}) EXPECT_GE(game.GetInt(key), 0) << key;
    for (int kind = 0; kind < 6; ++kind) EXPECT_GE(game.GetInt("Scrollcount" + std::to_string(kind)), 0);
    std::set<long long> worn;
    for (int slot = 0; slot < 8; ++slot) {
        const std::string saved = game.Get("LoobyEquipIT" + std::to_string(slot));
        // A slot never used has no saved text, and GetInt would read that as 0, which is a real
        // place; the text is checked first so that it counts as empty.
        const long long place = saved.empty() ? -1 : std::stoll(saved);
        if (place < 0) continue;
        // insert reports false for a number already in the set, which means that two slots wear
        // the same place.
        EXPECT_TRUE(worn.insert(place).second) << "place " << place << " is worn twice";
        const long long code = game.GetInt(Place(static_cast<int>(place)));
        ASSERT_GE(code, 0) << "slot " << slot << " wears an empty place";
        // Four kinds in a row share a slot type: for a ring, 28 % 20 / 4 = 2.
        EXPECT_EQ(code % 20 / 4, LobbyEquipWindow::SlotType(slot)) << "slot " << slot;
    }
}

TEST_F(AnyTaps, NoOrderOfTapsBreaksABalanceOrASlot) {
    for (const char* way : {"relics", "boxes", "heroes", "training"}) {
        SCOPED_TRACE(way);
        // Restores these balances and places for each window, but clears nothing else: what
        // earlier taps left in other keys, such as the slots, carries over.
        Enter({{"Coin", 3000},
               {"Gem", 400},
               {"Scrollcount0", 5},
               {"Scrollcount2", 5},
               {"Scrollcount5", 3},
               {"BoxKey0", 1},
               {Place(0), Ring(0)},
               {Place(1), Ring(0)},
               {Place(2), Ring(0)},
               {Place(3), Sword(1)}},
              way);
        // Checking after each batch narrows down where a rule broke. The loop ends early when the
        // taps have led out of the lobby.
        for (int round = 0; round < 6 && game.SceneName() == "Lobby"; ++round) {
            game.Monkey(150);
            ExpectSound(game);
        }
    }
}

}  // namespace
