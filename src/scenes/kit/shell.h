#pragma once

#include "engine/scene/scene.h"

namespace kit {

/// What every scene starts from: the managers, and the canvas's layers from the bottom up.
struct Shell {
    Scene& scene;
    Node& managers;  ///< For components that show nothing.
    Node& hud;
    Node& windows;
    Node& dialogs;  ///< Windows that open over other windows.
    Node& covers;   ///< Loading screens and the like. Only the message pop-up and the stand-ins lie above.
};

/// A fight's pop-up leaves the controls free, for messages such as a shop's while the hero stands by.
enum class PopUp { Modal, Floating };

/// Builds the text, data, icon and sound managers, the message pop-up with its banner, and the stand-ins' cards.
Shell BuildShell(Scene& scene, std::vector<std::string> music, PopUp pop_up = PopUp::Modal);

/// The widths of the currency pills: a balance of up to ten digits fits its pill at a readable size.
inline constexpr float kBalancePill = 170, kStarPill = 134, kPillGap = 12;

/// The row of currency pills with its `TopUIPrint`, 40 high and as wide as it needs.
Node& CurrencyBar(Node& parent, bool with_stars);

}  // namespace kit
