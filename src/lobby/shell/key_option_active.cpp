#include "lobby/shell/key_option_active.h"

#include <algorithm>

#include "common/stand_in_cards.h"
#include "engine/input/input.h"

namespace {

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
    // While a stand-in card is up, the key is the card's.
    if (!Keys::Pressed(Key::Escape) || StandInCards::Showing()) return;
    if (std::ranges::any_of(NoRunWindowArray, [](const Ref<Node>& window) { return window && window->Shown(); }))
        return;
    if (HideFirstShown(WindowArrayUp) || HideFirstShown(WindowArray)) return;
    OptionWindo->Show(!OptionWindo->Shown());
}
