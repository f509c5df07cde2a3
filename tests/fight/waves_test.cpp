/*
 * Compares the wave tables with exact entries, without loading a scene. The stage tests see the
 * same data in play, such as the limit of 43 and the boss third in a list of seven.
 */
#include "fight/stage/waves.h"

#include <gtest/gtest.h>

namespace {

using enum EnemyType;

TEST(Waves, StrengthGrowsWithLevelAndRank) {
    EXPECT_EQ(waves::AtLevel(SLUG, 2, false), (SpawnData{SLUG, 190, 76, false}));
    EXPECT_EQ(waves::AtLevel(EAGLE, 3, false), (SpawnData{EAGLE, 234, 78, false}));
    EXPECT_EQ(waves::AtLevel(BIGBAT, 1, true), (SpawnData{BIGBAT, 3840, 144, true}));
}

TEST(Waves, TheModesHaveTheirOwnListsAndLimits) {
    EXPECT_EQ(waves::OfChapter(0, 9, false).list, (std::vector{SpawnData{RINO, 2500, 40, true}}));
    // Hard mode doubles the first number, 2500 to 5000, and leaves the second at 40.
    EXPECT_EQ(waves::OfChapter(0, 9, true).list, (std::vector{SpawnData{RINO, 5000, 40, true}}));
    EXPECT_EQ(waves::OfChapter(13, 2, true).max_spawn, 43);
    const Wave slimes = waves::OfChapter(1, 9, false);
    ASSERT_EQ(slimes.list.size(), 7u);
    EXPECT_EQ(slimes.list[2], (SpawnData{BIGSLIME, 1000, 50, true}));
}

TEST(Waves, EventsFollowTheBestProgressAndNoBossIsBornDead) {
    EXPECT_EQ(waves::OfEvent(0, 0, 35).max_spawn, 5);
    // The same numbers as AtLevel gives a slug at level 2.
    EXPECT_EQ(waves::OfEvent(0, 0, 35).list.at(0), (SpawnData{SLUG, 190, 76, false}));
    EXPECT_EQ(waves::OfEvent(0, 9, 35).list.at(0), (SpawnData{RINO, 400, 60, true}));
    // With a progress of 0 the boss still has 200 and 30, half of what 35 gives.
    EXPECT_EQ(waves::OfEvent(0, 9, 0).list.at(0), (SpawnData{RINO, 200, 30, true}));
    EXPECT_EQ(waves::OfEvent(2, 8, 0).list.at(0).SpawnType, BEE);
}

}  // namespace
