#include "drive/bot.h"
#include "drive/driver.h"

namespace {

constexpr float kGlance = 0.25f;

}  // namespace

/// Taps the title once it is up, and waits for the scene that it opens.
float bot::PlayTitle(Driver& driver, float seconds) {
    const std::string scene = driver.SceneName();
    float spent = 0;
    bool tapped = false;
    while (spent < seconds && driver.SceneName() == scene) {
        if (driver.CanTap("message-close")) driver.Tap("message-close");
        if (!tapped && driver.CanTap("start")) {
            driver.Tap("start");
            tapped = true;
        }
        driver.Wait(kGlance);
        spent += kGlance;
    }
    return spent;
}
