#pragma once

#include "common/state_print_win.h"
#include "engine/scene/node.h"

namespace kit {

/// A column of the hero's six main stats that fills its room, which should be at least 280 by 220.
StatePrintWin& StatSummary(Node& parent);

}  // namespace kit
