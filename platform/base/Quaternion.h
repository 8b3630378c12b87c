#pragma once
#include "platform/base/Vector3.h"

namespace base {

// Rotation as a unit quaternion (x, y, z, w) in the left-handed Y-up frame of Vector3.
// A positive angle about an axis turns clockwise when looking along the axis from its
// tip to the origin: AngleAxis(90, Up) * Forward == Right.
// Euler angles are in degrees and applied Z first, then X, then Y (in the parent frame):
// Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// EulerAngles() reads them back, each in [0, 360).
// a * b applies b first, then a. Comparison is exact.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Turns Forward onto forward with Up kept as near to up as possible. A zero forward
    // gives Identity; a forward parallel to up turns the shortest way from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation the shorter way round, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);

    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Rotates a vector.
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace base
