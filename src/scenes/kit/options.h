#pragma once

#include "scenes/kit/shell.h"

namespace kit {

/// Builds the options window and makes `options_button` open it. `controls` is what screenshot mode hides, if anything.
Node& OptionsWindow(const Shell& shell, Node& options_button, Node* controls);

}  // namespace kit
