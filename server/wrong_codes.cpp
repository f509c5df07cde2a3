#include "server/wrong_codes.h"

#include <fmt/chrono.h>

#include "platform/log.h"

namespace server {

bool WrongCodes::Paused(const std::string& address) {
    const std::scoped_lock lock(mutex_);
    const auto found = addresses_.find(address);
    return found != addresses_.end() && options_.now() < found->second.paused_until;
}

void WrongCodes::Count(const std::string& address) {
    const Time now = options_.now();
    const std::scoped_lock lock(mutex_);
    Forget(now);
    Address& counted = addresses_[address];
    while (!counted.recent.empty() && counted.recent.front() <= now - options_.wrong_code_window) {
        counted.recent.pop_front();
    }
    counted.recent.push_back(now);
    if (std::ssize(counted.recent) < options_.wrong_codes) return;
    counted.recent.clear();
    counted.paused_until = now + options_.wrong_code_pause;
    platform::LogWarning(fmt::format("{} sent {} wrong transfer codes within {}: its loads pause for {}", address,
                                     options_.wrong_codes, options_.wrong_code_window, options_.wrong_code_pause));
}

void WrongCodes::Forget(Time now) {
    if (addresses_.size() < forget_beyond_) return;
    std::erase_if(addresses_, [&](const auto& entry) {
        const Address& counted = entry.second;
        return now >= counted.paused_until &&
               (counted.recent.empty() || counted.recent.back() <= now - options_.wrong_code_window);
    });
    forget_beyond_ = std::max<std::size_t>(64, 2 * addresses_.size());
}

}  // namespace server
