#pragma once

#include "drive/driver.h"

/// Holds D until `arrived`, for at most that many game seconds. A rest-room stand on the way stops the hero and opens
/// its window, which is closed; the key is then pressed anew and the walk goes on.
inline bool WalkRight(Driver& driver, const std::function<bool()>& arrived, float seconds = 12) {
    driver.SetKey("d", true);
    const bool done = driver.WaitUntil(
        [&] {
            if (arrived()) return true;
            if (driver.CanTap("close")) {
                driver.Tap("close");
                driver.SetKey("d", false);
                driver.SetKey("d", true);
            }
            return false;
        },
        seconds);
    driver.SetKey("d", false);
    return done;
}
