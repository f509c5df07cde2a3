#include "server/account_numbers.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <set>

namespace {

using server::AccountNumbers;

/// Numbers are taken at random, some twice, among a few hundred, and new accounts take the lowest free one; a set of
/// the taken numbers says which that must be.
TEST(AccountNumbers, GivesTheLowestFreeNumberAsASetOfTheTakenOnesWould) {
    std::mt19937 random(3);
    AccountNumbers numbers;
    std::set<std::int64_t> taken;
    const auto lowest_free = [&] {
        std::int64_t number = 1;
        while (taken.contains(number)) ++number;
        return number;
    };
    for (int step = 0; step < 3000; ++step) {
        if (random() % 3 == 0) {
            const std::int64_t number = numbers.LowestFree();
            ASSERT_EQ(number, lowest_free()) << "at step " << step;
            numbers.Take(number);
            taken.insert(number);
        } else {
            const std::int64_t number = random() % 400 + 1;
            numbers.Take(number);
            taken.insert(number);
        }
    }
    EXPECT_EQ(numbers.LowestFree(), lowest_free());
}

TEST(AccountNumbers, TheHighestNumberIsAnyonesAndNothingOutsideTheRangeCounts) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    AccountNumbers numbers;
    for (const std::int64_t outside : {std::int64_t{0}, std::int64_t{-5}, kHighest + 1}) numbers.Take(outside);
    numbers.Take(kHighest);
    numbers.Take(kHighest - 1);
    EXPECT_EQ(numbers.LowestFree(), 1);
    numbers.Take(1);
    EXPECT_EQ(numbers.LowestFree(), 2);
}

}  // namespace
