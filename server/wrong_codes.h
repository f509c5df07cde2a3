#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/options.h"

namespace server {

/// Counts the wrong transfer codes that each address sends, so that nobody can try codes until one fits. Any thread
/// may use it.
class WrongCodes {
public:
    explicit WrongCodes(const Options& options) : options_(options) {}

    /// True while loads from the address are paused.
    bool Paused(const std::string& address);
    /// The code that reaches the limit within the window pauses the address, with a line in the log.
    void Count(const std::string& address);

private:
    using Time = std::chrono::system_clock::time_point;
    struct Address {
        std::deque<Time> recent;  ///< Within the window, at most the limit.
        Time paused_until;
    };
    /// Forgets the addresses that are neither paused nor recently wrong, once there are many.
    void Forget(Time now);

    const Options& options_;
    std::mutex mutex_;
    std::unordered_map<std::string, Address> addresses_;
    std::size_t forget_beyond_ = 64;
};

}  // namespace server
