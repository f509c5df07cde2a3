#include "drive/bot.h"
#include "drive/driver.h"

namespace {

constexpr float kGlance = 0.25f;

}  // namespace

/// Taps the title once it is up, and waits for the scene that it opens.
float bot::PlayTitle(Driver& driver, float seconds) {
    return Glances(driver, seconds, kGlance, [&driver] {
        if (driver.CanTap("message-close")) return driver.Tap("message-close");
        if (driver.CanTap("start")) driver.Tap("start");
    });
}
