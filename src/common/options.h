#pragma once

#include "engine/ui/controls.h"

/// Whether the back key must wait: a scene change is on its way, a stand-in card has the key, or something on the
/// layer of `covers` is shown, such as a loading cover, under which a window would open unseen.
bool BackKeyHeld(const Ref<Node>& covers);

/// Pauses the game for as long as the options are open.
class OptionWindow : public Component {
public:
    void OnGameQuit();

private:
    void Enabled() override;
    void Disabled() override;
};

/// The high-resolution switch.
class StartingOption : public Component {
public:
    static bool HighResolution();
    /// Puts the saved choice in force as the game starts, so that the switch always shows what is in force and a
    /// switch off halves only a doubled picture.
    static void ApplySaved();
    void ScreenSetting(bool input);
};

/// Shows the saved sound options on their toggles, where on means muted.
class SoundVolume : public Component {
public:
    Ref<Toggle> SoundOnOff, BGMOnOff;

private:
    void Enabled() override;
};

/// Clears the options and the controls off the paused screen.
class ScreenShotMode : public Component {
public:
    Ref<Node> Backdrop, ControloerUI, OptionWindow, CloseBtn, InputBtn;

    void OnClick(bool IsActive);

private:
    void Disabled() override;
};

/// Moves the combo display and the weapon button to their other places on a squarer screen.
class ScreenUISetting : public Component {
public:
    Ref<Node> ComboA, ComboB, ChangeA, ChangeB;

private:
    void Frame() override;
};

/// Wipes all progress and starts over at the title.
class TestResetBtn : public Component {
public:
    void OnReset();
};
