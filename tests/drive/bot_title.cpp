#include "drive/bot.h"
#include "drive/driver.h"

float bot::PlayTitle(Driver& driver, float seconds) {
    driver.Wait(seconds);
    return seconds;
}
