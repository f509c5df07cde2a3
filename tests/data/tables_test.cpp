/*
 * Pins the game's number tables and the texts built from them to known results. The functions are
 * mostly static and are called by index or level, so the tests probe both sides of each border and
 * indices far outside. The star price test also needs a live `Items` node, a fixed random seed and
 * a saved stage number.
 */
#include <gmock/gmock.h>

#include <climits>
#include <set>

#include "data/game_data_manager.h"
#include "data/global_data.h"
#include "data/item_data_manager.h"
#include "data/progress_fixture.h"
#include "data/trophy_data_info.h"
#include "engine/random.h"
#include "platform/log.h"
#include "text/language_mgr.h"

namespace {

using namespace testing;
using Tables = Progress;
using Game = GameDataManager;
using Items = ItemDataManager;

// Takes a plain function pointer, so that one loop serves every curve, and names the level when a
// point is off.
void ExpectCurve(int (*curve)(int), std::initializer_list<std::pair<int, int>> points) {
    for (const auto& [level, value] : points) EXPECT_EQ(curve(level), value) << "at level " << level;
}

TEST_F(Tables, CurvesStepAtTheirBorders) {
    ExpectCurve(Game::GetLevelUpScrollCount,
                {{-3, 10}, {0, 1}, {4, 8}, {5, 10}, {11, 15}, {31, 40}, {50, 100}, {51, 200}});
    // The price is the level times a rate that jumps at a border: 26 * 200 = 5200, but 27 * 500 =
    // 13500. Level 0 has a price of its own, since a product would be 0.
    ExpectCurve(Game::GetLevelUpScrollPrice, {{0, 100}, {1, 200}, {26, 5200}, {27, 13500}, {47, 94000}});
    ExpectCurve(Game::GetLevelUpHeroPrice, {{0, 200}, {1, 400}, {26, 10400}, {27, 27000}, {57, 342000}});
    // Levels run from 0 to 80 here, and the neighbours -1 and 81 cost 0.
    ExpectCurve(Game::GetRandStatePrice, {{-1, 0}, {0, 300}, {10, 2000}, {11, 5500}, {80, 16000000}, {81, 0}});
    saved::kStatLevel[7].Set(10);
    ExpectCurve(Game::GetMyStateData, {{0, 100}, {7, 250}, {8, 0}});
}

TEST_F(Tables, ARelicGainsExtrasWithItsClass) {
    EXPECT_EQ(Game::PrintUpGradeText(0, 3), "Damage : + 74(<color=lime>+ 8</color>)\nDamage:+5%\n");
    EXPECT_EQ(Game::PrintUpGradeText(79, 0), "Critical hit : + 20(<color=lime>+ 1</color>)%\nCritical rate:+4%\n");
    EXPECT_EQ(Game::ItemStateDataToString(40), "Damage:+98\nDamage:+10%\n");
    EXPECT_EQ(Game::ItemStateDataToString(72), "Max Health:+7%\nDamage:+4%\nCrash damage:+65\n");

    ItemStateData data;
    // Returns a number and also fills `data`, whose text is checked next.
    EXPECT_EQ(Game::GetLobbyEquipItemInfo(64, data, 10), 40);
    EXPECT_EQ(data.Text(), "Max Health:+880\nProjectile Armor:+10%\nHeart recovery:+7%\n" + GetMsg(984) + "\n");
    EXPECT_EQ(Game::GetLobbyEquipItemInfo(115, data, 0), 8);
    EXPECT_EQ(Game::UpgradeStateBase(115), 6);
}

TEST_F(Tables, StageItemsAreDescribed) {
    // Runs one step past each end, so that the empty text at -1 and at the count is checked along
    // with the real items.
    for (int i = -1; i <= kStageItemCount; ++i) {
        EXPECT_EQ(Items::GetItemType(i), (i >= 6 && i <= 12) || (i >= 35 && i <= 99)) << i;
        EXPECT_EQ(Items::GetItemState(i).empty(), i < 0 || i == kStageItemCount) << i;
    }
    EXPECT_EQ(Items::GetItemName(99), "Green Ribbon");
    EXPECT_EQ(Items::GetItemName(100), "Flame Sword");
    EXPECT_EQ(Items::GetItemStory(100), GetMsg(579));
    EXPECT_EQ(Items::GetItemState(6), "Armor:+5%\nMax Health:+5%\n");
    EXPECT_EQ(Items::GetItemState(20),
              GetMsg(580) + " : 80~120\n" + GetMsg(581) + " : 1s\nMax Health:+3\nCritical hit:+5%\n");
    EXPECT_EQ(TrophyDataInfo::GetCondition(12), "Condition:Score 200 point");
}

TEST_F(Tables, StarPricesRiseWithTheStageAndDrawsFindTheWantedKind) {
    // Receives log messages in an empty callback. It has a name so that it lives to the end of the
    // test; a temporary would be gone after this statement.
    const platform::LogCapture no_pictures_here([](auto, auto) {});
    // Seeded before the node is added, so that random choices made while it is set up repeat as
    // well as the later draws.
    Random::Seed(1);
    Enter([](Node& node) { node.Add<Items>(); });
    const auto& items = Items::current;
    EXPECT_THAT(items->PriceList, AllOf(SizeIs(132), Each(AllOf(Ge(15), Lt(60)))));
    saved::kStageNum.Set(3);
    // The saved stage number is added to the listed price, so stage 3 makes it 3 stars dearer.
    EXPECT_EQ(items->GetItemPrice(131), items->PriceList[131] + 3);
    EXPECT_EQ(items->GetItemPrice(132), 0);
    EXPECT_FALSE(items->GetItemImage(-1));

    std::set<int> drawn;
    int misses = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool passive = i % 2 == 0;
        const int item = Items::GetRandomStageItem(passive);
        drawn.insert(item);
        // Counts draws of the wrong kind, as a true comparison adds 1.
        misses += Items::GetItemType(item) != passive;
    }
    // With 132 items and 130 different draws, none below 2, items 0 and 1 are never drawn while
    // all the others turn up.
    EXPECT_THAT(drawn, AllOf(SizeIs(130), Each(Ge(2))));
    // A few wrong kinds are tolerated: fewer than 20 in 4000, or under 0.5%.
    EXPECT_LT(misses, 20);
}

TEST_F(Tables, AnIndexOutsideAnswersNeutrally) {
    // The two extremes also catch index arithmetic that would overflow.
    for (const int index : {-20, -4, 132, INT_MAX, INT_MIN}) {
        for (const auto text : {Game::GetItemName, Game::GetItemText, Game::GetEquipTypeName, Game::GetStateName,
                                Game::GetStateContents, Game::GetSkinlevel, Items::GetItemName, Items::GetItemStory,
                                TrophyDataInfo::GetTrophyName, TrophyDataInfo::GetContant}) {
            EXPECT_EQ(text(index), "") << index;
        }
        // The joined text is empty only if both parts are.
        EXPECT_EQ(Game::PrintUpGradeText(index, 1) + Game::ItemStateDataToString(index), "");
        EXPECT_EQ(Game::GetClassText(index), "None");
        EXPECT_EQ(Game::GetClassColor(index), colors::kBlack);
        EXPECT_EQ(Game::GetWeaponDamage(index).MaxSp + Game::UpgradeStateBase(index), 0);
        EXPECT_EQ(Game::GetScrollUpdateMax(index) + Game::SkinWeapon(index), 0);
        EXPECT_FALSE(TrophyDataInfo::GetImage(index));
    }
    // This table ends sooner than 132, so it gets a closer index of its own.
    EXPECT_EQ(Game::GetSkinlevel(9), "");
}

}  // namespace
