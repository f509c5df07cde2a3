#include "drive/driver.h"

void Driver::Bot(float seconds) { Wait(seconds); }
