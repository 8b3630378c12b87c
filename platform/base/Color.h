/*
 * A plain value type for float colour arithmetic, usable in constant expressions. The operators
 * work on all four channels, alpha included, and leave results unclamped, so sums and differences
 * can leave the nominal range.
 */
#pragma once
#include "platform/base/Mathf.h"

namespace base {

// Linear RGBA with components nominally in [0, 1]. Comparison is exact.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    // Alpha defaults to 1 here, while the default constructor gives alpha 0.
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise product, as when tinting.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    // Only t is clamped, not the channels. Black to White at 0.25 gives (0.25, 0.25, 0.25, 1).
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * Mathf::Clamp01(t); }
};

}  // namespace base
