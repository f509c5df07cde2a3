/*
 * Pulses a label's opacity on game time, and answers the review prompt by opening the store page
 * and hiding it.
 */
#include "common/visual_helpers.h"

#include <cmath>

#include "engine/scene/clock.h"
#include "platform/services.h"

void TextAlphaLoop::Frame() {
    constexpr float kRate = 0.6f;
    // Runs from 0 up to 2 and wraps: 1 is opaque, 0 clear, 1.5 half. A cycle lasts 2 / 0.6, about
    // 3.3 seconds.
    data = std::fmod(data + Clock::Delta() * kRate, 2.f);
    Ref(node().Get<Label>())->color = colors::kWhite.WithAlpha(1 - std::abs(data - 1));
}

void ReviewOpen::OnYesClick() {
    platform::Get().app.OpenUrl(platform::Get().settings.store.url);
    node().Hide();
}
