#include "common/visual_helpers.h"

#include <fmt/core.h>

#include "engine/graphics/sprite.h"
#include "engine/scene/clock.h"
#include "platform/services.h"

void RawImagMoving::Frame() { Scroll += Direction * Clock::Delta(); }

void BackGroundMoving::Frame() {
    RawImagMoving::Frame();
    Ref(node().Get<Sprite>())->scroll = Scroll;
}

void FPSDisplay::Frame() {
    if (Clock::Delta() <= 0) return;
    deltaTime = Lerp(deltaTime, Clock::Delta(), 0.1f);
    fpsText->text = fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000, 1 / deltaTime);
}

void TextAlphaLoop::Frame() {
    constexpr float kRate = 0.6f;
    data = std::fmod(data + Clock::Delta() * kRate, 2.f);
    Ref(node().Get<Label>())->color = colors::kWhite.WithAlpha(1 - std::abs(data - 1));
}

void UIRotation::Frame() {
    constexpr float kDegreesPerSecond = 7;
    node().rotation.angle += kDegreesPerSecond * Clock::Delta();
}

void ReviewOpen::OnYesClick() {
    platform::Get().app.OpenUrl(platform::Get().settings.store.url);
    node().Hide();
}
