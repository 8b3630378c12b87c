/*
 * Builds rotations from angles, directions and basis axes, blends them, and reads angles back out.
 * Inputs that act as directions are normalised first, and one too short to have a direction yields
 * the identity instead of NaN. LookRotation builds three perpendicular axes and hands them to
 * FromBasis, or falls back on FromToRotation when up gives no sideways axis. Nothing is shared
 * between calls; each result is a new value.
 */
#include "platform/base/Quaternion.h"

#include <cmath>

namespace base {

namespace {

// Rotation matrix rows from three orthonormal basis columns, to a quaternion.
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    // The axes are the matrix columns, so m02 is the x component of zAxis. Each branch below
    // divides by four times a component chosen to be well away from zero. With the identity basis
    // the trace is 3, s is 4 and qw is 1; a half turn about Y has trace -1, takes the m11 branch
    // and gets qy = 1.
    double m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    double m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    double m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion(float(qx), float(qy), float(qz), float(qw)).Normalized();
}

float WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 after the shift.
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    float f = float(r);
    // A tiny negative angle lands just under 360 as a double but rounds to 360.0f as a float; it
    // must become 0 to stay inside [0, 360).
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) return Identity();
    // A quaternion stores the half angle: 90 degrees about Up gives (0, 0.7071, 0, 0.7071).
    double half = double(degrees) * 0.5 * (3.14159265358979323846 / 180.0);
    float s = float(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, float(std::cos(half))};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d vanish, leaving nothing to
    // normalise below.
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis at right angles to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Right gives no perpendicular when a lies along it, so Up stands in.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which normalise to the sine
    // and cosine of the half angle. Forward to Right gives (0, 1, 0, 1), a 90 degree turn about
    // Up.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 zAxis = forward.Normalized();
    if (zAxis == Vector3::Zero()) return Identity();
    Vector3 xAxis = Vector3::Cross(up, zAxis);
    if (xAxis.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), zAxis);
    xAxis = xAxis.Normalized();
    // Taken from the other two axes, so it is perpendicular to forward even when the given up was
    // not.
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    double d = Dot(a, b);
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    double wa, wb;
    if (d > 0.9995) {
        // Nearly the same rotation: a normalised lerp avoids dividing by sin(~0).
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(d);
        double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion r(float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y), float(wa * a.z + wb * b.z),
                 float(wa * a.w + wb * b.w));
    return r.Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n == 0.0f) return Identity();
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180. Rounding
    // can lift d above 1, where acos would give NaN.
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    if (d >= 1.0f) return 0.0f;
    return float(2.0 * std::acos(double(d)) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Normalized() const {
    const double squared = double(x) * x + double(y) * y + double(z) * z + double(w) * w;
    // A unit length (the identity among them) divides out exactly: every show sets one.
    if (squared == 1.0) return *this;
    double n = std::sqrt(squared);
    if (n < 1e-12) return Identity();
    return {float(x / n), float(y / n), float(z / n), float(w / n)};
}

// Expects a unit quaternion and does not normalise. For 90 degrees about Up applied to Forward, t
// is (1.414, 0, 0), and the three terms add up to Right.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vector3 q(x, y, z);
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // Matrix of Ry * Rx * Rz: m12 = -sin(x), m02 / m22 give y, m10 / m11 give z.
    double m12 = 2 * (qy * qz - qw * qx);
    double sx = -m12;
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    double ex, ey, ez;
    // This close to 90 degrees the cosine of X is almost zero, and the atan2 inputs of the other
    // branch would be mostly rounding noise. Euler(90, 50, 20) reads back as about (90, 30, 0),
    // which is the same rotation.
    if (std::fabs(sx) > 0.9999995) {
        // Gimbal lock: Y and Z turn about the same axis, so all of it goes into Y.
        ex = sx > 0 ? 90.0 : -90.0;
        double m00 = 1 - 2 * (qy * qy + qz * qz);
        double m20 = 2 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00) * toDeg;
        ez = 0;
    } else {
        double m02 = 2 * (qx * qz + qw * qy);
        double m22 = 1 - 2 * (qx * qx + qy * qy);
        double m10 = 2 * (qx * qy + qw * qz);
        double m11 = 1 - 2 * (qx * qx + qz * qz);
        ex = std::asin(sx) * toDeg;
        ey = std::atan2(m02, m22) * toDeg;
        ez = std::atan2(m10, m11) * toDeg;
    }
    // asin gives X between -90 and 90, so an X of -30 is reported as 330.
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

}  // namespace base
