/*
 * Checks how a hero's own values, other heroes' bonuses, food, relics and buffs combine into the
 * totals that the fight uses. Saved values are set before Enter, which works out the stats, while
 * changes to EquipItemState afterwards show up in the next GetTotalState.
 */
#include <gmock/gmock.h>

#include "data/progress_fixture.h"
#include "text/language_mgr.h"

namespace {

TEST_F(Progress, ANewPlayersTotals) {
    auto& play = Enter();
    std::vector<float> totals;
    // Runs one past either end on purpose: the indices -1 and kStatCount must give 0, the first
    // and last of the twenty values.
    for (int index = -1; index <= kStatCount; ++index) totals.push_back(play.GetTotalState(index));
    EXPECT_THAT(totals, testing::ElementsAre(0, 450, 188, 10, 1, 2, 1, 0, 0, 20, 100, 0, 0, 0, 0, 1, 0, 0, 0, 0));
}

TEST_F(Progress, PercentHitPointsRoundHalvesToEven) {
    auto& play = Enter();
    // The base is 450, so the raw totals are 455 * 1.1 = 500.5, 465 * 1.1 = 511.5 and 450 * 1.05 =
    // 472.5, and each half goes to the even neighbour.
    for (const auto [extra, percent, total] : {std::array<float, 3>{5, 10, 500}, {15, 10, 512}, {0, 5, 472}}) {
        play.EquipItemState.HP = extra;
        play.EquipItemState.HPRATIO = percent;
        EXPECT_EQ(play.GetTotalState(Stat::Hp), total);
    }
}

TEST_F(Progress, OtherHeroesLendTheirFirstAndThirdBonus) {
    saved::kSkinNum.Set(3);
    saved::kSkinLevel[3].Set(45);
    saved::kSkinLevel[0].Set(81);
    const ItemStateData& stats = Enter().SkinItemState;
    // Hero 3 is the one in play, so its base and 45 levels count in full, 275 + 1800; the last 100
    // is lent.
    EXPECT_EQ(stats.HP, 275 + 45 * 40 + 100);
    EXPECT_EQ(stats.DAMAGE, 43 + 45 * 10);
    EXPECT_EQ(stats.CRIRATIO, 2);
    EXPECT_EQ(stats.AIRDAMAGE, 50);
    EXPECT_EQ(stats.HPRATIO, 4);
    EXPECT_EQ(stats.DAMAGERATIO, 0);
}

TEST_F(Progress, PotatoesAddAFifthOfTheHitPointsInForceEachTimeTheyAreCounted) {
    for (int kind = 0; kind < kFoodKinds; ++kind) saved::kFood[kind].Set(2);
    auto& play = Enter();
    // The text has no line for health, because potatoes are worked out within the total.
    EXPECT_EQ(play.UpgradeItemState.Text(),
              "Damage:+30\nArmor:+10%\nCritical hit:+8%\nCritical rate:+6%\nDodge rate:+6%\n");
    // Each potato adds a fifth of the same figure, 450 / 5 = 90, so two give 180 and don't build
    // on each other.
    EXPECT_EQ(play.GetTotalState(Stat::Hp), 450 + 2 * 90) << "the hero's own hit points count";
    play.EquipItemState.HP = 50;
    EXPECT_EQ(play.GetTotalState(Stat::Hp), 500 + 2 * 100) << "and so do the run's relics and items";
    play.EquipItemState.HPRATIO = 10;
    // The percentage applies first, 500 * 1.1 = 550, each potato adds 110, and the 22 is ten
    // percent of those 220, which makes 792.
    EXPECT_EQ(play.GetTotalState(Stat::Hp), 550 + 2 * 110 + 22) << "the share of the raised figure, raised again";
}

TEST_F(Progress, HeroBonusTextsNameTheStatThatTheyAdd) {
    ItemStateData data;
    // With false as the last argument the texts are made but nothing is added to data, which the
    // empty text at the end confirms.
    const auto texts = [&](int hero) { return PlayDataManager::GetSkinAddStateData(hero, 19, data, false); };
    EXPECT_EQ(texts(4)[0], "Critical hit:+10%");
    EXPECT_THAT(texts(5),
                testing::ElementsAre("Max Health:+200", "Ground damage:+50", "Heart recovery:+15%", "Damage:+6%"));
    EXPECT_THAT(texts(10), testing::Each(""));
    EXPECT_EQ(data.Text(), "");
}

TEST_F(Progress, BuffsAreListedOnceInTheOrderOfAdding) {
    using enum BUFFTYPE;
    ItemStateData data;
    EXPECT_FALSE(data.BuffNullCheck());
    for (const BUFFTYPE buff : {COIN_UP_BUFF, NULL_BUFF, FIRE_CIRCLE_BUFF, COIN_UP_BUFF}) data.AddBuff(buff);
    // The repeated coin buff keeps its first place. NULL_BUFF is listed too but has no text, so
    // three buffs make two lines.
    EXPECT_THAT(data.GetBUfflist(), testing::ElementsAre(COIN_UP_BUFF, NULL_BUFF, FIRE_CIRCLE_BUFF));
    EXPECT_EQ(data.Text(), GetMsg(990) + "\n" + GetMsg(964) + "\n");
}

}  // namespace
