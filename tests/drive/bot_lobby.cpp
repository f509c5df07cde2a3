#include "drive/bot.h"
#include "drive/driver.h"

float bot::PlayLobby(Driver& driver, float seconds) {
    driver.Wait(seconds);
    return seconds;
}
