#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "server/address_limits.h"
#include "server/options.h"

namespace server {

/// Counts the wrong transfer codes that each address group and all of them together send, so that nobody can try
/// codes until one fits, from one address or from many. Any thread may use it.
class WrongCodes {
public:
    explicit WrongCodes(const Options& options) : options_(options) {}

    /// True while loads from the address's group are paused.
    bool Paused(const std::string& address);
    /// The code that reaches the limit of a group within the window pauses the group, with a line in the log. All
    /// addresses together counted it when it took its turn.
    void Count(const std::string& address);
    /// The turn of a load that is about to be tried: how long it waits first, and when it was counted among the
    /// wrong codes of all addresses, as though it were one, so that loads sent all at once cannot pass the cap.
    struct Turn {
        std::chrono::steady_clock::duration wait{};
        std::chrono::system_clock::time_point counted;
    };
    /// No wait, unless all addresses together have reached the cap within the window, or loads still take turns; then
    /// each waits out the load pause after the one before.
    Turn TakeTurn();
    /// The load of that turn found its code, which is not counted as wrong after all.
    void Forgive(const Turn& turn);

private:
    using Time = std::chrono::system_clock::time_point;
    struct Group {
        Recent wrong;
        Time paused_until;
    };

    const Options& options_;
    std::mutex mutex_;
    ByGroup<Group> groups_;
    Recent all_;
    std::chrono::steady_clock::time_point next_load_;
};

}  // namespace server
