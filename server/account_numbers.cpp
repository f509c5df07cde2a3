#include "server/account_numbers.h"

#include <iterator>
#include <limits>

namespace server {

AccountNumbers::AccountNumbers() { free_.emplace(1, std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1); }

std::int64_t AccountNumbers::LowestFree() const { return free_.empty() ? 0 : free_.begin()->first; }

void AccountNumbers::Take(std::int64_t number) {
    auto run = free_.upper_bound(number);
    if (run == free_.begin()) return;
    --run;
    const auto [first, end] = *run;
    if (number >= end) return;
    if (first < number) {
        run->second = number;
        if (number + 1 < end) free_.emplace_hint(std::next(run), number + 1, end);
        return;
    }
    // The run loses its first number. Its node moves up rather than being made anew: at the start, every taken
    // number passes through here in order.
    auto node = free_.extract(run);
    if (number + 1 == end) return;
    node.key() = number + 1;
    free_.insert(std::move(node));
}

}  // namespace server
