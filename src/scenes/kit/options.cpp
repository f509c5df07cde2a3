/*
 * Builds the options window and joins its switches and buttons to the components that carry them
 * out. OptionsAndBackKey is the outer step: it makes the button in the corner, has OptionsWindow
 * hook the window to it, then gives the back key the windows it has to know about. The
 * SoundManager must already be on the shell's managers, since the sound switches are bound to it
 * while the window is built.
 */
#include "scenes/kit/options.h"

#include "common/options.h"
#include "common/sound_manager.h"
#include "lobby/shell/key_option_active.h"
#include "scenes/kit/kit.h"
#include "text/msg_printer.h"

namespace kit {
namespace {

/// The toggle is on while muted, so its tick shows while it is off.
Toggle& MuteSwitch(Node& parent, std::string name, Msg caption) {
    Toggle& toggle = Switch(parent, std::move(name), caption);
    std::swap(toggle.shown_on, toggle.shown_off);
    return toggle;
}

}  // namespace

Options OptionsWindow(const Shell& shell, Node& options_button, Node* controls) {
    const auto window = Window(shell.dialogs, "options-window", Msg::Options, kMediumWindow);
    auto& options = window.root.Add<OptionWindow>();
    if (auto* opener = options_button.Get<Button>()) opener->Opens(window.root);

    auto& sound = *Ref(shell.managers.Get<SoundManager>());
    auto& volume = window.root.Add<SoundVolume>();
    volume.SoundOnOff =
        MuteSwitch(window.body, "sound", Msg::Sound).OnChange(sound, &SoundManager::OnChangeSoundToggle);
    volume.BGMOnOff = MuteSwitch(window.body, "music", Msg::Music).OnChange(sound, &SoundManager::OnChangeBGMToggle);
    Toggle& resolution = Switch(window.body, "high-resolution", Msg::HighResolution);
    // Set before the listener is added, so showing the current choice does not count as a change
    // and does not call ScreenSetting.
    resolution.Set(StartingOption::HighResolution());
    resolution.OnChange(window.root.Add<StartingOption>(), &StartingOption::ScreenSetting);

    auto& screenshot = window.root.Add<ScreenShotMode>();
    screenshot.Backdrop = window.root;
    screenshot.ControloerUI = controls;
    screenshot.OptionWindow = options_button;
    // Holds the whole paper rather than the close button, whatever the field's name suggests.
    screenshot.CloseBtn = window.frame;
    // A child of the root and not of the paper, so it can be shown while the paper is hidden. With
    // no size given it fills the screen, and a tap anywhere calls OnClick with false, the reverse
    // of the "screenshot" button below.
    screenshot.InputBtn = Tappable(window.root.Child("leave-screenshot").Hide())
                              .OnTap(screenshot, &ScreenShotMode::OnClick, false)
                              .node();
    TextButton(window.body, "screenshot", Msg::ScreenshotMode, kBlue, Icon("camera"))
        ->OnTap(screenshot, &ScreenShotMode::OnClick, true)
        .node()
        .Size(kFill, kButtonHeight);

    // Lives inside the options root, so hiding the options takes the question away too.
    const auto confirm = Prompt(window.root, "reset-prompt", Msg::ResetProgress, Msg::ResetProgressPrompt);
    // As large as the options window, so that it covers it and shows one close button, not two side by side.
    confirm.window.frame.Size(kMediumWindow.x, kMediumWindow.y);
    confirm.yes.OnTap(window.root.Add<TestResetBtn>(), &TestResetBtn::OnReset);
    // Both buttons trade their fixed width for kFill and so share the row equally.
    Node& leaving = Row(window.body, 20).Size(kFill, kButtonHeight);
    TextButton(leaving, "reset", Msg::ResetProgress, kRed)
        ->Opens(confirm.window.root)
        .node()
        .Size(kFill, kButtonHeight);
    TextButton(leaving, "quit", Msg::Quit, kOrange)
        ->OnTap(options, &OptionWindow::OnGameQuit)
        .node()
        .Size(kFill, kButtonHeight);
    return {window.root, confirm.window.root};
}

KeyOptionActive& OptionsAndBackKey(const Shell& shell, Node* controls) {
    Node& button = RoundButton(shell.hud, "options", Icon("options"), 72).node();
    button.At(anchor::kTopRight, {-16, 8});
    const Options options = OptionsWindow(shell, button, controls);
    auto& back = shell.managers.Add<KeyOptionActive>();
    back.OptionWindo = options.window;
    back.Covers = shell.covers;
    // A message lies over every window, and the question over the options.
    if (Node* messages = shell.scene.canvas.Find("messages"))
        back.WindowArrayUp.push_back(Ref(messages->Get<MsgPrinter>())->MsgObj);
    // Added after the message window, if the scene has one; a scene without a "messages" node gets
    // just this entry.
    back.WindowArrayUp.emplace_back(options.question);
    return back;
}

}  // namespace kit
