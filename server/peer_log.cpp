/*
 * Counts each warning under its address and text, and writes a line when that pair is new or its
 * pause has passed. Warn and Flush both hold the mutex while Tell writes and resets the count.
 * Without regular calls to Flush, the rest of a burst would stay untold until the next such
 * warning.
 */
#include "server/peer_log.h"

#include <fmt/chrono.h>

#include "platform/log.h"

namespace server {

void PeerLog::Warn(const std::string& address, const std::string& what) {
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(mutex_);
    auto [entry, first] = kinds_.try_emplace({address, what});
    Kind& kind = entry->second;
    ++kind.untold;
    if (first || now - kind.told >= kPause) Tell(entry->first, kind, now);
}

void PeerLog::Flush() {
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(mutex_);
    for (auto entry = kinds_.begin(); entry != kinds_.end();) {
        Kind& kind = entry->second;
        if (now - kind.told < kPause) {
            ++entry;
        } else if (kind.untold == 0) {
            entry = kinds_.erase(entry);
        } else {
            Tell(entry->first, kind, now);
            ++entry;
        }
    }
}

void PeerLog::Tell(const Key& key, Kind& kind, Clock::time_point now) {
    const auto& [address, what] = key;
    // A new kind always comes here with a count of one, so its unset time is never used in the
    // subtraction below.
    if (kind.untold == 1) {
        platform::LogWarning(fmt::format("{}: {}", address, what));
    } else {
        const std::chrono::duration<double> since = now - kind.told;
        platform::LogWarning(
            fmt::format("{}: {} ({} times in the last {:.1f} s)", address, what, kind.untold, since.count()));
    }
    kind.told = now;
    kind.untold = 0;
}

}  // namespace server
