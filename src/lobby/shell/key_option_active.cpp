/*
 * Answers a press of Escape with at most one step: the upper windows are tried first, then the
 * others, and the options toggle only when there was none to close.
 */
#include "lobby/shell/key_option_active.h"

#include <algorithm>

#include "common/options.h"
#include "engine/input/input.h"

namespace {

// Closes one window at most, the first in list order; unset entries are skipped.
bool HideFirstShown(const std::vector<Ref<Node>>& windows) {
    for (const auto& window : windows) {
        if (window && window->Shown()) {
            window->Hide();
            return true;
        }
    }
    return false;
}

}  // namespace

void KeyOptionActive::Frame() {
    if (!Keys::Pressed(Key::Escape) || BackKeyHeld(Covers)) return;
    if (std::ranges::any_of(NoRunWindowArray, [](const Ref<Node>& window) { return window && window->Shown(); }))
        return;
    if (HideFirstShown(WindowArrayUp) || HideFirstShown(WindowArray)) return;
    OptionWindo->Show(!OptionWindo->Shown());
}
