#pragma once

#include <cstdint>
#include <map>

namespace server {

/// The account numbers that nobody has, kept as runs, so that the lowest of them is found at once however many are
/// taken, and however they were taken.
class AccountNumbers {
public:
    /// All of them free, from 1 up to the highest number that a message carries.
    AccountNumbers();

    /// 0 once none is left.
    std::int64_t LowestFree() const;
    /// Marks the number as someone's, whether or not it was free.
    void Take(std::int64_t number);

private:
    std::map<std::int64_t, std::int64_t> free_;  ///< The first number of each run, and the one after its last.
};

}  // namespace server
