#pragma once
#include <array>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"

namespace base {

// 4x4 float matrix acting on column vectors: p' = M * p, so A * B applies B first.
// TRS(t, r, s) = Translate(t) * Rotate(r) * Scale(s): scale, then rotate, then move.
// Stored column by column; (row, col) reads an element.
struct Matrix4x4 {
    std::array<float, 16> m{};

    constexpr float operator()(int row, int col) const { return m[size_t(col * 4 + row)]; }
    constexpr float& operator()(int row, int col) { return m[size_t(col * 4 + row)]; }
    constexpr bool operator==(const Matrix4x4&) const = default;

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1;
        return r;
    }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    static Matrix4x4 Scale(Vector3 s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // General inverse; a singular matrix gives Zero.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    // Full projective transform, dividing by w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (rotation, scale and translation), ignoring the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    Vector4 GetColumn(int col) const { return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)}; }
    Vector4 GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }
    Vector3 GetPosition() const { return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)}; }
};

}  // namespace base
