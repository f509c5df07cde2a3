#pragma once

#include <functional>
#include <string_view>

/// The console. Any thread may write to it.
namespace platform {

enum class LogLevel {
    Info,
    Warning,  ///< Trouble outside the game, such as a failed connection.
    Error,    ///< A fault of the game or its content. Under test it fails the test.
};

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

/// Takes the console's lines for as long as it lives.
class LogCapture {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit LogCapture(Sink sink);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    Sink previous_;
};

}  // namespace platform
