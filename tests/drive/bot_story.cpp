#include "drive/bot.h"
#include "drive/driver.h"

namespace {

/// Long enough to read a line or two.
constexpr float kReading = 0.4f;

}  // namespace

/// Reads the story, turning a page whenever it has read the last one.
float bot::PlayStory(Driver& driver, float seconds) {
    return Glances(driver, seconds, kReading, [&driver] {
        if (driver.CanTap("story-tap")) driver.Tap("story-tap");
    });
}
