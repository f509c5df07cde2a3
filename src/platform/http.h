#pragma once

#include <atomic>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace platform {

/// One GET of an http(s) page for its "Date" header, on a thread of its own. Destroying it abandons it at once.
class DateRequest {
public:
    explicit DateRequest(std::string url);

    /// True once the request has succeeded or failed. A failure is logged as a warning.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    /// The header's text; empty while the request runs, and for good after a failure.
    std::optional<std::string> Date() const { return Finished() ? date_ : std::nullopt; }

private:
    std::optional<std::string> date_;
    std::atomic<bool> finished_ = false;
    std::jthread worker_;  ///< Last, so that it stops before the fields that it writes are gone.
};

/// Reads a date such as "Sun, 06 Nov 1994 08:49:37 GMT".
std::optional<std::time_t> ParseHttpDate(const std::string& text);

}  // namespace platform
