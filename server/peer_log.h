#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

/// Writes what peers do wrong to the log, and sums up what one address repeats: the first line of a kind goes out at
/// once, and the lines of that kind from that address within the next second are counted and told in one. Any thread
/// may use it.
class PeerLog {
public:
    using Clock = std::chrono::steady_clock;
    /// The least time between two lines of one kind from one address.
    static constexpr std::chrono::seconds kPause{1};

    /// "ADDRESS: WHAT", now or in a later sum.
    void Warn(const std::string& address, const std::string& what);
    /// Tells the sums whose pause has passed, and forgets the kinds that have gone quiet. To be called every pause.
    void Flush();

private:
    struct Kind {
        Clock::time_point told;
        int untold = 0;
    };
    using Key = std::pair<std::string, std::string>;  ///< The address and what it did.

    static void Tell(const Key& key, Kind& kind, Clock::time_point now);

    std::mutex mutex_;
    std::map<Key, Kind> kinds_;
};

}  // namespace server
