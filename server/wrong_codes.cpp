/*
 * Slows down the guessing of transfer codes in two ways: Count pauses one address group after too
 * many wrong codes, and TakeTurn spaces out loads once all addresses together have sent too many.
 * TakeTurn counts a load before its result is known, and Forgive takes that count back. One mutex
 * guards both tallies.
 */
#include "server/wrong_codes.h"

#include <fmt/chrono.h>

#include <algorithm>

#include "platform/log.h"

namespace server {

bool WrongCodes::Paused(const std::string& address) {
    const std::scoped_lock lock(mutex_);
    const Group* group = groups_.Find(address);
    return group != nullptr && options_.now() < group->paused_until;
}

void WrongCodes::Count(const std::string& address) {
    const Time now = options_.now();
    const std::scoped_lock lock(mutex_);
    groups_.Forget([&](const Group& group) {
        // A group that is still paused must be kept even when it has gone quiet, or its pause
        // would be lost with it.
        return now >= group.paused_until && group.wrong.Quiet(now, options_.wrong_code_window);
    });
    Group& group = groups_[address];
    if (!group.wrong.Note(now, options_.wrong_code_window, options_.wrong_codes)) return;
    group.wrong.Clear();
    group.paused_until = now + options_.wrong_code_pause;
    platform::LogWarning(fmt::format(
        "{} sent {} wrong transfer codes within {}, the last from {}: its loads pause for {}", AddressGroup(address),
        options_.wrong_codes, options_.wrong_code_window, address, options_.wrong_code_pause));
}

WrongCodes::Turn WrongCodes::TakeTurn() {
    const Time now = options_.now();
    const auto steady_now = std::chrono::steady_clock::now();
    const std::scoped_lock lock(mutex_);
    // Asked before this load is noted, so that a load does not count against itself. The second
    // test keeps newcomers behind those already waiting, even after the window has emptied.
    const bool crowded =
        all_.Reached(now, options_.wrong_code_window, options_.wrong_codes_in_all) || next_load_ > steady_now;
    all_.Note(now, options_.wrong_code_window, options_.wrong_codes_in_all);
    if (!crowded) return {.counted = now};
    // With a load pause of 2 seconds, three crowded loads at the same moment wait 2, 4 and 6
    // seconds.
    next_load_ = std::max(steady_now, next_load_) + options_.load_pause;
    return {.wait = next_load_ - steady_now, .counted = now};
}

void WrongCodes::Forgive(const Turn& turn) {
    const std::scoped_lock lock(mutex_);
    // Only the count is taken back; the waits already handed out stand.
    all_.Remove(turn.counted);
}

}  // namespace server
