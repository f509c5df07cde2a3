/*
 * Keeps a kill streak alive for as long as its meter holds out. AddCombo refills the meter and
 * Frame drains it, ending the streak at zero; the best count outlives the streak.
 */
#include "fight/hud/combo_manager.h"

#include "data/play_data_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace {

constexpr float kMeterMax = 10, kPerKill = 2, kDrainPerSecond = 1.2f;
constexpr int kBestBonus = 100;

}  // namespace

void ComboManager::Created() {
    if (!Register("ComboManager")) return;
    ComboSlider->SetMax(kMeterMax);
    anim = node().Get<Animator>();
    Fade(0);
}

int ComboManager::AddCombo() {
    if (anim) anim->Trigger("Add");
    // A kill adds 2 and the drain takes 1.2 a second, so each buys about 1.7 seconds.
    ComboSlider->SetValue(ComboSlider->Value() + kPerKill);
    ++ComboCount;
    ComboText->text = std::to_string(ComboCount);
    MaxComboCount = std::max(MaxComboCount, ComboCount);
    // Kept at once, so that a trophy that the fight could not hand out waits for the lobby, whatever ends the run.
    PlayDataManager::current->KeepBestCombo(MaxComboCount);
    // The bonus shown follows the count up to 100 percent, while the count itself goes on.
    BonuseText->text = "POINT +" + std::to_string(std::min(ComboCount, kBestBonus)) + "%";
    ShowMeter(true);
    IsStop = false;
    return ComboCount;
}

void ComboManager::Frame() {
    // A stopped meter keeps both its value and the streak until TimerStoper or the next kill
    // releases it.
    if (IsStop) return;
    ComboSlider->SetValue(ComboSlider->Value() - kDrainPerSecond * Clock::Delta());
    if (ComboSlider->Value() <= 0) {
        ShowMeter(false);
        ComboCount = 0;
        return;
    }
    Fade(ComboSlider->Value());
}

void ComboManager::ShowMeter(bool on) {
    ComboSlider->node().Show(on);
    BonuseText->node().Show(on);
}

void ComboManager::Fade(float alpha) {
    // Above 1 the text is opaque, so it fades only over the meter's last unit, about 0.8 seconds.
    const Color white = colors::kWhite.WithAlpha(std::min(alpha, 1.f));
    ComboText->color = white;
    ComboText2->color = white;
}
