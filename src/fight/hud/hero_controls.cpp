/*
 * Wires the on-screen buttons to the hero's orders and lets bound keys hold those same buttons.
 * Keys go through Press and Release on the button and never call the player directly. Each binding
 * remembers its own hold, which Frame ends when the key comes up and Disabled ends when the
 * component is switched off.
 */
#include "fight/hud/hero_controls.h"

#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/touch_router.h"
#include "fight/hero/player.h"

void HeroControls::Created() {
    using Order = Player::Order;
    auto order = [this](Order what) { return [this, what] { player->OnClick(what); }; };
    left->on_press.Add(*this, order(Order::Left));
    right->on_press.Add(*this, order(Order::Right));
    left->on_release.Add(*this, [this] { MoveReleased(); });
    right->on_release.Add(*this, [this] { MoveReleased(); });
    jump->on_press.Add(*this, order(Order::Jump));
    attack->on_press.Add(*this, order(Order::Attack));
    attack->on_release.Add(*this, order(Order::CeaseAttack));
    swap->on_press.Add(*this, [this] { player->ChangeItem(); });
    if (bag) bag->on_press.Add(*this, [this] { player->InvenActive(); });
}

void HeroControls::MoveReleased() {
    // Right is asked first, so it wins if both are held. With left still down when right comes up,
    // the hero goes on with Walk(-1) instead of stopping.
    if (right->Held()) {
        player->Walk(1);
    } else if (left->Held()) {
        player->Walk(-1);
    } else {
        player->StopMove();
    }
}

void HeroControls::Frame() {
    bool laid_out = false;
    for (Binding& binding : keys_) {
        if (binding.held && !Keys::Held(binding.key)) {
            binding.held = false;
            binding.button->Release(true);
        }
        if (!Keys::Pressed(binding.key) || binding.held) continue;
        // Reachable hit-tests the button's box, so the layout is brought up to date first, at most
        // once a frame and only when a key goes down.
        if (!std::exchange(laid_out, true)) LayOut(node().scene());
        if (!Reachable(*binding.button)) continue;
        binding.held = true;
        binding.button->Press();
    }
}

bool HeroControls::Reachable(const Button& button) const {
    if (!button.IsActive()) return false;
    return HitTest(node().scene(), CanvasBox(button.node()).Centre()) == &button;
}

void HeroControls::Disabled() {
    for (Binding& binding : keys_) {
        if (std::exchange(binding.held, false) && binding.button) binding.button->Release(false);
    }
}
