#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/options.h"

namespace server {

/// The addresses that one holder most likely has all of: the /24 of an IPv4 address, the /64 of an IPv6 one, which
/// is what a provider hands a single customer. An IPv4 address written as IPv6 counts as IPv4, and a link-local one
/// counts without its interface; text that is no address stands for itself.
std::string AddressGroup(const std::string& address);

/// The latest times at which something happened, as many as a limit: enough to tell whether the limit was reached
/// within a window.
class Recent {
public:
    using Time = std::chrono::system_clock::time_point;

    /// Notes one more at `now`, and tells whether `limit` of them, this one among them, lie within the window.
    bool Note(Time now, std::chrono::seconds window, int limit);
    bool Reached(Time now, std::chrono::seconds window, int limit) const;
    /// True if none lies within the window.
    bool Quiet(Time now, std::chrono::seconds window) const;
    void Clear() { times_.clear(); }
    /// Takes back one noted at that time, if it is still among them.
    void Remove(Time time);

private:
    std::deque<Time> times_;
};

/// Something kept for each address group, such as a count, of which the groups that have gone quiet are forgotten
/// once there are many.
template <class Entry>
class ByGroup {
public:
    Entry& operator[](const std::string& address) { return groups_[AddressGroup(address)]; }
    const Entry* Find(const std::string& address) const {
        const auto found = groups_.find(AddressGroup(address));
        return found == groups_.end() ? nullptr : &found->second;
    }

    /// Forgets the entries that `quiet` says have nothing left to tell, when there are twice as many as after the
    /// last time, so that the cost is spread over the entries made.
    void Forget(auto quiet) {
        if (groups_.size() < forget_beyond_) return;
        std::erase_if(groups_, [&](const auto& entry) { return quiet(entry.second); });
        forget_beyond_ = std::max<std::size_t>(kFewest, 2 * groups_.size());
    }

private:
    static constexpr std::size_t kFewest = 64;
    std::unordered_map<std::string, Entry> groups_;
    std::size_t forget_beyond_ = kFewest;
};

/// Counts the saves that each address group makes, so that nobody can fill the disk with transfer records. Any thread
/// may use it.
class SaveLimit {
public:
    explicit SaveLimit(const Options& options) : options_(options) {}

    /// False if the address's group has made its share of saves within the last minute. A refused save counts for
    /// nothing.
    bool Allow(const std::string& address);

private:
    const Options& options_;
    std::mutex mutex_;
    ByGroup<Recent> groups_;
};

}  // namespace server
