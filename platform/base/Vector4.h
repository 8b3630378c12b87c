/*
 * Value type for four-component float maths, usable in constant expressions except where a square
 * root is involved. Lengths and products count w as a full fourth component, so callers wanting
 * the length of a 3D part take XYZ() first. Magnitude, SqrMagnitude and Normalized all rest on
 * Dot.
 */
#pragma once
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/base/Vector3.h"

namespace base {

// Four floats; also the homogeneous form of a point (w = 1) or a direction (w = 0).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so (2, 4, 6, 2) gives (2, 4, 6).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    static constexpr Vector4 Zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Exact comparison, member by member: there is no tolerance, and a NaN component makes a
    // vector unequal even to itself.
    constexpr bool operator==(const Vector4&) const = default;

    float Magnitude() const { return std::sqrt(Dot(*this, *this)); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0). A length of 1e-5 or less, or NaN,
    // fails the test and gives Zero() instead of a division.
    Vector4 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }

}  // namespace base
