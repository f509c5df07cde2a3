/*
 * Carries out what the options screen offers: pausing through the clock scale, changing the
 * drawing resolution, showing the sound settings, clearing the screen and starting over. The
 * resolution switch has its state in the saved HDOn value; ApplySaved puts it in force first, and
 * ScreenSetting compares against it before changing anything.
 */
#include "common/options.h"

#include <algorithm>

#include "common/sound_manager.h"
#include "common/stand_in_cards.h"
#include "data/security_player_prefs.h"
#include "engine/engine.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "platform/services.h"

bool BackKeyHeld(const Ref<Node>& covers) {
    if (Engine::Get().SceneChanging() || StandInCards::Showing()) return true;
    if (!covers) return false;
    const auto children = covers->Children();
    return std::ranges::any_of(children, [](const Node* cover) { return cover->Shown(); });
}

void OptionWindow::Enabled() { Clock::SetScale(0); }
void OptionWindow::Disabled() { Clock::SetScale(1); }
void OptionWindow::OnGameQuit() { platform::Get().app.Quit(); }

namespace {

/// Doubles the drawing resolution, or halves it.
void Redraw(bool high) {
    // Works from the resolution in force, not from a fixed base: 720 high becomes 1440, and
    // halving that returns to 720.
    auto& app = platform::Get().app;
    const auto [width, height] = app.Resolution();
    high ? app.SetResolution(width * 2, height * 2) : app.SetResolution(width / 2, height / 2);
}

}  // namespace

bool StartingOption::HighResolution() { return SecurityPlayerPrefs::GetInt("HDOn", 0) == 1; }

void StartingOption::ApplySaved() {
    if (HighResolution()) Redraw(true);
}

void StartingOption::ScreenSetting(bool input) {
    // Redraw is relative, so repeating the same choice would double or halve once more.
    if (input == HighResolution()) return;
    Redraw(input);
    SecurityPlayerPrefs::SetInt("HDOn", input ? 1 : 0);
}

void SoundVolume::Enabled() {
    SoundOnOff->Set(SoundManager::SoundMuted());
    BGMOnOff->Set(SoundManager::MusicMuted());
}

void ScreenShotMode::OnClick(bool IsActive) {
    Ref(Backdrop->Get<Panel>())->Enable(!IsActive);
    InputBtn->Show(IsActive);
    // These three parts may be unset, while Backdrop and InputBtn are used without a check and
    // must be wired.
    for (const auto& part : {ControloerUI, OptionWindow, CloseBtn}) {
        if (part) part->Show(!IsActive);
    }
}

void ScreenShotMode::Disabled() {
    // A shown InputBtn marks the mode as on; closing the window then brings the hidden controls
    // back.
    if (InputBtn->Shown() && !node().scene().Unloading()) OnClick(false);
}

void ScreenUISetting::Frame() {
    constexpr float kSquarish = 0.7f;
    const Vec2 screen = Engine::Get().CanvasSize();
    // Height over width: 4:3 gives 0.75 and moves the parts, 16:9 gives about 0.56 and leaves
    // them.
    if (screen.y / screen.x > kSquarish) {
        ComboA->At(ComboB->placement.anchor, ComboB->position);
        ChangeA->At(ChangeB->placement.anchor, ChangeB->position).scale = ChangeB->scale;
    }
    Remove();
}

void TestResetBtn::OnReset() {
    Engine::Get().LoadScene("logo");
    SecurityPlayerPrefs::DeleteAll();
}
