#pragma once

#include "scenes/kit/shell.h"

class KeyOptionActive;

namespace kit {

/// The options window, and the reset question that opens over it.
struct Options {
    Node& window;
    Node& question;
};

/// Builds the options window and makes `options_button` open it. `controls` is what screenshot mode hides, if anything.
Options OptionsWindow(const Shell& shell, Node& options_button, Node* controls);

/// The options button at the top right, its window, and the back key of a scene outside the fight, which closes a
/// message and then the reset question before anything else. `controls` is what screenshot mode hides.
KeyOptionActive& OptionsAndBackKey(const Shell& shell, Node* controls);

}  // namespace kit
