/*
 * Answers the back key by walking a fixed order and acting on the first match, so one press closes
 * one thing. The order is message, dialogs, item window, revive offer, event panels, other
 * windows; with none of them to close, the press toggles the options.
 */
#include "fight/hud/in_game_key_option_active.h"

#include "common/options.h"
#include "common/sound_manager.h"
#include "engine/input/input.h"
#include "fight/hud/resurrection_win.h"
#include "fight/items/event_windows.h"
#include "fight/items/item_manager.h"

namespace {

bool IsShown(const Ref<Node>& window) { return window && window->Shown(); }

/// The first of them that is shown, if any.
Node* FirstShown(const std::vector<Ref<Node>>& windows) {
    for (const auto& window : windows) {
        if (IsShown(window)) return window.Get();
    }
    return nullptr;
}

}  // namespace

void InGameKeyOptionActive::Frame() {
    if (!Keys::Pressed(Key::Escape) || BackKeyHeld(Covers)) return;
    if (FirstShown(NoRunWindowArray)) return;
    // Over the bare fight a message stays until it is closed.
    if (IsShown(Message) && AnyWindowShown()) {
        // With only the message up, a press falls through and opens the options. The next press
        // then closes the message, and the one after that the options.
        Message->Hide();
        return SounPlay(Sfx::Close);
    }
    if (Node* dialog = FirstShown(DialogArray)) {
        dialog->Hide();
        return SounPlay(Sfx::Close);
    }
    if (IsShown(ItemWindow)) return ItemManager::current->SetWindowActive();
    if (Resurrection && Resurrection->node().Shown()) return Resurrection->CloseWindow();
    if (Node* panel = FirstShown(ShopWindowArray)) {
        panel->Hide();
        // OnCloseWindow also sets the clock running again after the panel's pause, and plays the
        // closing sound itself.
        return StateFreeWindow::current->OnCloseWindow();
    }
    if (Node* window = FirstShown(WindowArray)) {
        window->Hide();
        return SounPlay(Sfx::Close);
    }
    OptionWindo->Show(!OptionWindo->Shown());
}

bool InGameKeyOptionActive::AnyWindowShown() const {
    return IsShown(OptionWindo) || IsShown(ItemWindow) || (Resurrection && Resurrection->node().Shown()) ||
           FirstShown(ShopWindowArray) || FirstShown(DialogArray) || FirstShown(WindowArray);
}
