/*
 * Throws a text up with a random drift and lets it fall back; SetText starts both its motion and
 * its countdown to removal.
 */
#include "fight/hud/damage_text.h"

#include "engine/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace {

constexpr float kLifetime = 0.7f, kFall = 4;

}  // namespace

void DamageText::SetText(std::string msg) {
    damtext->text = std::move(msg);
    node().DestroyAfter(kLifetime);
    Dir = Random::Float(-1, 1);
    // A start of 1.4 peaks after 0.35 seconds and is back at its starting height as the 0.7
    // seconds end.
    UpIndex = Random::Float(1.1f, 1.5f);
}

void DamageText::SetText(std::string msg, Color color) {
    damtext->color = color;
    SetText(std::move(msg));
}

void DamageText::Frame() {
    const float dt = Clock::Delta();
    UpIndex -= kFall * dt;
    // Texts are made unturned, so their own axes are the world's.
    node().position += Vec2{dt * Dir, UpIndex * dt};
}
