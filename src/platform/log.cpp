/*
 * Sends each line, under one mutex, to the current capture or else to stderr. Each capture keeps
 * the sink that it replaced and puts it back, so nested ones must end in reverse order.
 */
#include "platform/log.h"

#include <fmt/core.h>

#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex mutex;
LogCapture::Sink capture;

void Write(LogLevel level, std::string_view prefix, std::string_view line) {
    const std::lock_guard lock(mutex);
    if (capture) {
        // The sink runs with the mutex held, so it must not log.
        capture(level, line);
    } else {
        std::fputs(fmt::format("{}{}\n", prefix, line).c_str(), stderr);
    }
}

}  // namespace

void Log(std::string_view line) { Write(LogLevel::Info, "", line); }
void LogWarning(std::string_view line) { Write(LogLevel::Warning, "warning: ", line); }
void LogError(std::string_view line) { Write(LogLevel::Error, "error: ", line); }

LogCapture::LogCapture(Sink sink) {
    const std::lock_guard lock(mutex);
    previous_ = std::exchange(capture, std::move(sink));
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(mutex);
    capture = std::move(previous_);
}

}  // namespace platform
