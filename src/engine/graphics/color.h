#pragma once

#include <cstdint>

/// A colour with channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    /// From 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                static_cast<float>(rgb & 255) / 255, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color Towards(Color o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color kWhite{1, 1, 1}, kBlack{0, 0, 0}, kClear{0, 0, 0, 0}, kRed{1, 0, 0}, kGreen{0, 1, 0},
    kCyan{0, 1, 1}, kYellow{1, 0.92f, 0.016f};
}

/// How sprites are painted: as they are, or washed with a colour as strongly as its alpha says.
struct Material {
    Color flash = colors::kClear;
    constexpr bool operator==(const Material&) const = default;
};
