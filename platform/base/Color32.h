#pragma once
#include <cmath>
#include <cstdint>

#include "platform/base/Color.h"

namespace base {

// 8 bits per channel. From a Color, each channel is clamped to [0, 1], scaled by 255 and
// rounded half to even.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    static Color32 FromColor(Color c) {
        auto ch = [](float v) { return std::uint8_t(std::nearbyint(Mathf::Clamp01(v) * 255.0f)); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

}  // namespace base
