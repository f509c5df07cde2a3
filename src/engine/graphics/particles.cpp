/*
 * Throws out particles that store just a velocity, a spin and an age, from which `Draw` works out
 * their place, turn, size and fading, while `Animate` ages them and repeats the burst.
 */
#include "engine/graphics/particles.h"

#include "engine/graphics/painter.h"
#include "engine/scene/clock.h"

namespace {
Random::Stream scatter;
}

void Particles::Play() {
    since_burst_ = 0;
    for (int i = 0; i < burst_.count; ++i) {
        // Negated because `Rotation` counts with y up and the painter has y down: 90 becomes -90,
        // heading (0, -1), which is up.
        const Vec2 heading = Rotation{-burst_.direction + scatter.Float(-burst_.spread, burst_.spread)}.Right();
        live_.push_back({heading * (burst_.speed * scatter.Float(0.5f, 1)), scatter.Float(-180, 180), 0});
    }
}

void Particles::Enabled() {
    live_.clear();
    if (burst_.at_once) Play();
}

void Particles::Animate() {
    const float delta = unscaled ? Clock::UnscaledDelta() : Clock::Delta();
    std::erase_if(live_, [&](Particle& particle) { return (particle.age += delta) >= burst_.life; });
    if (burst_.period > 0 && (since_burst_ += delta) >= burst_.period) Play();
}

void Particles::Draw(Painter& painter) const {
    const Affine origin = painter.transform;
    for (const auto& [velocity, spin, age] : live_) {
        const float spent = age / burst_.life, scale = Lerp(burst_.first_scale, burst_.last_scale, spent);
        const Vec2 at = velocity * age + Vec2{0, burst_.gravity * age * age / 2};
        painter.transform = origin * Affine::Of(at, spin * age, {scale, scale});
        // Full strength until 60% of the life is spent, then an even fade to nothing.
        painter.Draw(picture_, burst_.color.WithAlpha(burst_.color.a * Lerp(0, 1, 2.5f * (1 - spent))));
    }
}
