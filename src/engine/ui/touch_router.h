#pragma once

#include <map>

#include "engine/ui/controls.h"

/// The topmost widget that takes a touch at that place of the canvas, as of the last layout.
Touchable* HitTest(Scene& scene, Vec2 at);

/// Follows each finger from the widget that it landed on until it lifts.
class TouchRouter {
public:
    void Handle(Scene& scene, const FingerEvent& event);
    void Handle(Scene& scene, const WheelEvent& event);

private:
    struct Finger {
        Ref<Touchable> target;
        Vec2 landed, last;
    };
    static void Move(Finger& finger, Vec2 to);

    std::map<std::int64_t, Finger> fingers_;
};
