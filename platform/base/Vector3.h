/*
 * Three-component float vector for positions, directions and scales, with the axis convention that
 * the rotation code builds on. Operations return new values, and the compound operators assign the
 * result of the plain ones. Where a length or an angle would need a division by nearly zero, the
 * result is a defined value instead: Normalized gives the zero vector and Angle gives 0.
 */
#pragma once
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/Vector2.h"

namespace base {

// Left-handed, Y up: +X is right, +Y is up, +Z is forward (into the screen).
// Cross(Right, Up) == Forward. Comparison is exact, like Vector2.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 does not turn into a Vector3 with z = 0 unnoticed.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector, or zero for a vector too short to have a direction.
    Vector3 Normalized() const {
        float m = Magnitude();
        // The result is exactly Zero() in the short case, so callers can test for a missing
        // direction with ==, as the Quaternion functions do.
        return m > 1e-5f ? *this / m : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b flips the sign, so Cross(Up, Right) is Back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Landing on target itself avoids overshoot and rounding drift. With a maxDelta of 3,
        // going from 0 to 10 gives 3, while 9 goes straight to 10. The zero test protects the
        // division below when maxDelta is negative.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, 0 when either vector is zero.
    static float Angle(Vector3 a, Vector3 b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then
        // return NaN, hence the clamp. Neither vector needs unit length, because denom divides
        // both lengths out.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace base
