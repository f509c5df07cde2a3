#pragma once

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// Counts the kills that follow each other before a meter drains.
class ComboManager : public Singleton<ComboManager> {
public:
    int ComboCount = 0, MaxComboCount = 0;
    Ref<Label> ComboText, ComboText2, BonuseText;
    Ref<Slider> ComboSlider;
    Ref<Animator> anim;
    bool IsStop = false;

    /// Returns the new count.
    int AddCombo();
    bool GetTimeStop() const { return IsStop; }
    void TimerStoper(bool active) { IsStop = active; }
    int GetMaxCombo() const { return MaxComboCount; }

private:
    void Created() override;
    void Frame() override;
    void ShowMeter(bool on);
    void Fade(float alpha);
};
