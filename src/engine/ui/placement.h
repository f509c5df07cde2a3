#pragma once

#include "engine/geometry.h"

/// Points of a box, as fractions of its size.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};
}

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr Margins(float all = 0) : Margins(all, all, all, all) {}
    constexpr Margins(float sides, float ends) : Margins(sides, ends, sides, ends) {}
    constexpr Margins(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
};

/// A side that takes the room there is: the parent's, or an equal share of what is left along a row or column.
inline constexpr float kFill = -1;

/// How a node places its shown children: each by its own anchor, or one after another.
enum class Flow { Anchors, Row, Column, Grid };

/// Where a widget goes in its parent, in canvas pixels with y down.
struct Placement {
    Vec2 size{kFill, kFill};
    Vec2 anchor = anchor::kCentre;  ///< This point of the widget lies on the same point of the room it is given.
    Margins margins;

    Flow flow = Flow::Anchors;
    float gap = 0;
    Vec2 gravity = anchor::kCentre;  ///< Where children that leave room gather.
    bool hugs = false;               ///< As long as its children need: a row's width, a column's or grid's height.
    bool clips = false;
    bool holds_world = false;  ///< Its children are world objects, with (0, 0) at the middle of its lower edge.

    Rect rect;  ///< The result of the last layout, measured from the parent's centre.
};
