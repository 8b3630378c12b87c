/*
 * A pair of floats with value-style arithmetic: operators return new vectors, and the compound
 * forms assign the result of the plain ones. Equality is exact, and the hash at the end agrees
 * with it, so vectors can key unordered containers.
 */
#pragma once
#include <cmath>
#include <cstddef>
#include <functional>

namespace base {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Exact comparison: map cells are keyed by whole-number vectors.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths: (3, 4) gives 25 where
    // Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is clamped to [0, 1], as for every Lerp of the engine.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, t < 0 ? 0 : (t > 1 ? 1 : t)); }
    // A t outside [0, 1] runs past the ends: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace base

template <>
struct std::hash<base::Vector2> {
    size_t operator()(const base::Vector2& v) const noexcept {
        // +0.0f folds -0.0f onto 0 so that equal keys hash alike.
        size_t a = std::hash<float>{}(v.x + 0.0f);
        size_t b = std::hash<float>{}(v.y + 0.0f);
        // The mix treats a and b differently, so swapped coordinates such as (1, 2) and (2, 1) do
        // not cancel out to a shared hash as a plain XOR would.
        return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
};
