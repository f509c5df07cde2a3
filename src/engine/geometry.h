#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

/// How many pixels of a screen 720 high a world unit takes at the camera's resting size.
inline constexpr float kPixelsPerUnit = 423.5f;
constexpr float FromPixels(float pixels) { return pixels / kPixelsPerUnit; }
constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
constexpr float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

/// Blends from `from` to `to`, never past either.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A point of a drawing (pixels, y down) in world units (y up).
constexpr Vec2 FromDrawing(Vec2 point) { return {FromPixels(point.x), FromPixels(-point.y)}; }

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    static constexpr Rect Around(Vec2 centre, Vec2 size) {
        return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    }
    constexpr Vec2 Corner() const { return {x, y}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    constexpr Rect Inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    constexpr Rect Union(const Rect& o) const {
        const float left = std::min(x, o.x), top = std::min(y, o.y);
        return {left, top, std::max(x + w, o.x + o.w) - left, std::max(y + h, o.y + o.h) - top};
    }
    constexpr Rect Intersection(const Rect& o) const {
        const float left = std::max(x, o.x), top = std::max(y, o.y);
        return {left, top, std::max(0.f, std::min(x + w, o.x + o.w) - left),
                std::max(0.f, std::min(y + h, o.y + o.h) - top)};
    }
};

/// An affine map: where it sends the two axes and the origin.
struct Affine {
    Vec2 x_axis{1, 0}, y_axis{0, 1}, origin;

    static Affine Of(Vec2 position, float degrees = 0, Vec2 scale = {1, 1}) {
        if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
        const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
        return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, position};
    }
    constexpr Vec2 Turn(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
    constexpr Vec2 operator()(Vec2 point) const { return Turn(point) + origin; }
    constexpr Affine operator*(const Affine& inner) const {
        return {Turn(inner.x_axis), Turn(inner.y_axis), (*this)(inner.origin)};
    }
    constexpr float Determinant() const { return x_axis.x * y_axis.y - x_axis.y * y_axis.x; }
    /// The point that this map sends to `point`.
    constexpr Vec2 Undo(Vec2 point) const {
        const Vec2 d = point - origin;
        const float det = Determinant();
        if (det == 0) return {};
        return {(d.x * y_axis.y - d.y * y_axis.x) / det, (d.y * x_axis.x - d.x * x_axis.y) / det};
    }
    /// The upright box around the image of `rect`.
    Rect Bounds(const Rect& rect) const {
        return Rect::Around((*this)(rect.Centre()), {std::abs(x_axis.x * rect.w) + std::abs(y_axis.x * rect.h),
                                                     std::abs(x_axis.y * rect.w) + std::abs(y_axis.y * rect.h)});
    }
};

/// A counter-clockwise turn in degrees and then, if mirrored, a half turn about the vertical axis.
struct Rotation {
    float angle = 0;
    bool mirrored = false;

    /// `inner` applied in this rotation's own frame.
    constexpr Rotation operator*(Rotation inner) const {
        return {(inner.mirrored ? -angle : angle) + inner.angle, mirrored != inner.mirrored};
    }
    /// Where an object's own x axis points.
    Vec2 Right() const { return {std::cos(Radians(angle)) * (mirrored ? -1.f : 1.f), std::sin(Radians(angle))}; }
};
