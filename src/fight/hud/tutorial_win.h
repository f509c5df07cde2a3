#pragma once

#include <array>

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "text/msg.h"

/// Teaches the controls in the first fight: it holds the monsters back and brings in the buttons one at a time.
class TutorialWin : public Component {
public:
    /// Move right, move left, jump, attack and weapon swap, in the order they are taught.
    std::array<Ref<Button>, 5> ClickBtn;
    Ref<Node> Target;       ///< Marks the button to press. It lies within `ClickWindow`, beside the buttons.
    Ref<Node> ClickWindow;  ///< Shown while a press is awaited.
    Ref<Node> OptionWindo;
    /// Where the lesson speaks. It lies under the windows, unlike the message pop-up, so no tip covers a window.
    Ref<Node> TipObj;
    Ref<Label> TipText;
    int Currentindex = 0;

    /// Runs the next step.
    void OnClick();

private:
    void Started() override;
    void NextBtn(int index);
    void RemovePre(int index);
    void Later(float seconds);
    void Say(Msg message);
};
