/*
 * Eases the camera's size back to fSize on each frame, so Starting and Hit need only jump to a
 * size and pick the speed of recovery.
 */
#include "fight/hero/cam_follower.h"

#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/scene/scene.h"

namespace {
constexpr float kOpeningSize = 0.3f, kOpeningSpeed = 2, kHitSize = 0.75f, kHitSpeed = 15;
}  // namespace

Camera& CamFollower::cam() const { return node().scene().camera; }

void CamFollower::Starting() {
    cam().size = kOpeningSize;
    SpeedSize = kOpeningSpeed;
}

void CamFollower::Hit() {
    cam().size = kHitSize;
    SpeedSize = kHitSpeed;
}

void CamFollower::Frame() {
    // At 60 frames a second, a speed of 15 closes a quarter of the gap per frame, and 2 closes a
    // thirtieth.
    cam().size = Lerp(cam().size, fSize, Clock::Delta() * SpeedSize);
    if (!Target) return;
    if (Keys::Pressed(Key::L)) Starting();
    if (Keys::Pressed(Key::K)) Hit();
    cam().position.x = Lerp(cam().position.x, Target->WorldPosition().x, Clock::Delta());
}
