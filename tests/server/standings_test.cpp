#include "server/standings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace {

using server::Standings;

/// Thousands of players come, improve and are found again, so that the runs fill, split and empty; a sorted list of
/// the same players says where each must stand.
TEST(Standings, PlacesAndFindsPlayersAsASortedListWould) {
    std::mt19937 random(7);
    Standings standings;
    std::vector<Standings::Entry> sorted;
    for (int arrival = 1; arrival <= 600; ++arrival) {  // In order, as the records are read when the server starts.
        sorted.push_back({100'000 - arrival, arrival, arrival});
        standings.Append(sorted.back());
    }
    int arrival = 600;
    for (int step = 0; step < 8000; ++step) {
        const int account = static_cast<int>(random() % 3000) + 1;
        const auto own =
            std::find_if(sorted.begin(), sorted.end(), [&](const auto& e) { return e.account == account; });
        if (own != sorted.end()) {
            standings.Erase(*own);
            sorted.erase(own);
        }
        if (step % 5 == 4) continue;  // Some leave for good, so that runs also shrink.
        const Standings::Entry entry{static_cast<int>(random() % 50'000), ++arrival, account};
        standings.Insert(entry);
        sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), entry), entry);
    }

    ASSERT_EQ(standings.Size(), std::ssize(sorted));
    ASSERT_GT(sorted.size(), 2000u);
    for (int position = 0; position < std::ssize(sorted); position += 37) {
        EXPECT_EQ(standings.Position(sorted[position]), position);
    }
    std::vector<int> accounts(sorted.size());
    std::transform(sorted.begin(), sorted.end(), accounts.begin(), [](const auto& entry) { return entry.account; });
    EXPECT_EQ(standings.Accounts(0, 5000), accounts);
    const int middle = std::ssize(sorted) / 2;
    EXPECT_EQ(standings.Accounts(middle, 10),
              std::vector<int>(accounts.begin() + middle, accounts.begin() + middle + 10));
    EXPECT_EQ(standings.Accounts(std::ssize(sorted) - 3, 10), std::vector<int>(accounts.end() - 3, accounts.end()));
}

}  // namespace
