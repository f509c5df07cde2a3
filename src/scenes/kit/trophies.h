#pragma once

#include "common/trophies.h"
#include "scenes/kit/shell.h"

namespace kit {

/// Builds the trophy pop-up and the watcher that opens it.
TrophyWatcher& TrophyPopUp(const Shell& shell);

}  // namespace kit
