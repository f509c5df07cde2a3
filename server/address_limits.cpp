/*
 * Reduces an address to the text of its network group and limits how often each group may save.
 * `SaveLimit::Allow` holds its mutex while it finds the group's `Recent`, asks `Reached` and, if
 * that is false, calls `Note`. `Recent` takes no lock itself, so its callers must keep threads
 * apart.
 */
#include "server/address_limits.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace server {
namespace {

constexpr std::chrono::minutes kSaveWindow{1};
constexpr std::size_t kIpv6GroupBytes = 8;  // The /64.
constexpr std::size_t kIpv4GroupBytes = 3;  // The /24.
constexpr std::array<std::uint8_t, 12> kMappedIpv4{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

std::string Ipv4Group(std::array<std::uint8_t, 4> bytes) {
    std::fill(bytes.begin() + kIpv4GroupBytes, bytes.end(), 0);
    std::array<char, INET_ADDRSTRLEN> text{};
    inet_ntop(AF_INET, bytes.data(), text.data(), text.size());
    return std::string(text.data()) + "/24";
}

}  // namespace

std::string AddressGroup(const std::string& address) {
    std::array<std::uint8_t, 16> bytes{};
    if (inet_pton(AF_INET, address.c_str(), bytes.data()) == 1) return Ipv4Group({bytes[0], bytes[1], bytes[2], 0});
    // A link-local address names the interface that it came in on, which is no part of the address.
    const std::string unscoped = address.substr(0, address.find('%'));
    if (inet_pton(AF_INET6, unscoped.c_str(), bytes.data()) != 1) return address;
    if (std::equal(kMappedIpv4.begin(), kMappedIpv4.end(), bytes.begin())) {
        return Ipv4Group({bytes[12], bytes[13], bytes[14], 0});
    }
    std::fill(bytes.begin() + kIpv6GroupBytes, bytes.end(), 0);
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(AF_INET6, bytes.data(), text.data(), text.size());
    return std::string(text.data()) + "/64";
}

bool Recent::Note(Time now, std::chrono::seconds window, int limit) {
    // Trimming leaves the limit-th latest time at the front, where `Reached` looks. Even a limit
    // of 0 keeps one time, for `Quiet` to judge by.
    times_.push_back(now);
    while (std::ssize(times_) > std::max(limit, 1)) times_.pop_front();
    return Reached(now, window, limit);
}

bool Recent::Reached(Time now, std::chrono::seconds window, int limit) const {
    // With a limit of 3 and times at 0, 20 and 50 s, a 60 s window is reached at 59 s but no
    // longer at 60.
    return std::ssize(times_) >= limit && (times_.empty() || times_.front() > now - window);
}

bool Recent::Quiet(Time now, std::chrono::seconds window) const {
    return times_.empty() || times_.back() <= now - window;
}

void Recent::Remove(Time time) {
    if (const auto found = std::find(times_.rbegin(), times_.rend(), time); found != times_.rend()) {
        // A reverse iterator's base lies one element past it, hence the extra step.
        times_.erase(std::next(found).base());
    }
}

bool SaveLimit::Allow(const std::string& address) {
    const auto now = options_.now();
    const std::scoped_lock lock(mutex_);
    // Must come before the lookup: a new entry is empty, so it counts as quiet and could be erased
    // while `saves` refers to it.
    groups_.Forget([&](const Recent& saves) { return saves.Quiet(now, kSaveWindow); });
    Recent& saves = groups_[address];
    if (saves.Reached(now, kSaveWindow, options_.saves_a_minute)) return false;
    saves.Note(now, kSaveWindow, options_.saves_a_minute);
    return true;
}

}  // namespace server
