#pragma once

#include "engine/geometry.h"

/// The orthographic view of the world. At rest the ground, y 0, lies 528 pixels down a canvas 720 high.
struct Camera {
    static constexpr float kRestingSize = 0.85f;

    Vec2 position{0, FromPixels(528 - 360)};
    float size = kRestingSize;  ///< Half the visible height, in world units.

    /// From the world to a canvas of that size.
    Affine View(Vec2 canvas) const {
        const float zoom = canvas.y / (2 * size);
        return Affine::Of(canvas * 0.5f, 0, {zoom, -zoom}) * Affine::Of(position * -1);
    }
};
