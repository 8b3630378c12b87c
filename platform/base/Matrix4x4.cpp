/*
 * Builds, combines and inverts 4x4 transforms. The point and vector functions all go through the
 * matrix-vector product and differ in the w they feed in and in what they do with the resulting w.
 * Results are built in a fresh object, so an operand can also be the assignment target.
 */
#include "platform/base/Matrix4x4.h"

#include <cmath>

namespace base {

// Each of the first three columns is a rotated axis times its scale factor. The formula assumes a
// unit quaternion, since nothing here normalizes q. With z = w = 0.7071 (90 degrees about z)
// column 0 is (0, s.x, 0), so the x axis turns to y.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = (1 - 2 * (y * y + z * z)) * s.x;
    r(1, 0) = 2 * (x * y + w * z) * s.x;
    r(2, 0) = 2 * (x * z - w * y) * s.x;
    r(0, 1) = 2 * (x * y - w * z) * s.y;
    r(1, 1) = (1 - 2 * (x * x + z * z)) * s.y;
    r(2, 1) = 2 * (y * z + w * x) * s.y;
    r(0, 2) = 2 * (x * z + w * y) * s.z;
    r(1, 2) = 2 * (y * z - w * x) * s.z;
    r(2, 2) = (1 - 2 * (x * x + y * y)) * s.z;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    // The rest of the bottom row stays 0 from the initializer of m, so a point keeps w = 1.
    r(3, 3) = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {Vector4::Dot(GetRow(0), v), Vector4::Dot(GetRow(1), v), Vector4::Dot(GetRow(2), v),
            Vector4::Dot(GetRow(3), v)};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Cofactor expansion in double; the element layout does not matter for the algebra
    // as long as input and output use the same one.
    const auto& a = m;
    // Holds the cofactors, already transposed but not yet divided by the determinant. Each group
    // of four entries spaced 4 apart belongs to one stored column of the input and uses no element
    // of that column.
    double inv[16];
    // Cofactors of a[0] to a[3], reused for the determinant below. The cast on the first factor
    // carries the whole product in double.
    inv[0] = double(a[5]) * a[10] * a[15] - double(a[5]) * a[11] * a[14] - double(a[9]) * a[6] * a[15] +
             double(a[9]) * a[7] * a[14] + double(a[13]) * a[6] * a[11] - double(a[13]) * a[7] * a[10];
    inv[4] = -double(a[4]) * a[10] * a[15] + double(a[4]) * a[11] * a[14] + double(a[8]) * a[6] * a[15] -
             double(a[8]) * a[7] * a[14] - double(a[12]) * a[6] * a[11] + double(a[12]) * a[7] * a[10];
    inv[8] = double(a[4]) * a[9] * a[15] - double(a[4]) * a[11] * a[13] - double(a[8]) * a[5] * a[15] +
             double(a[8]) * a[7] * a[13] + double(a[12]) * a[5] * a[11] - double(a[12]) * a[7] * a[9];
    inv[12] = -double(a[4]) * a[9] * a[14] + double(a[4]) * a[10] * a[13] + double(a[8]) * a[5] * a[14] -
              double(a[8]) * a[6] * a[13] - double(a[12]) * a[5] * a[10] + double(a[12]) * a[6] * a[9];
    // Cofactors of a[4] to a[7].
    inv[1] = -double(a[1]) * a[10] * a[15] + double(a[1]) * a[11] * a[14] + double(a[9]) * a[2] * a[15] -
             double(a[9]) * a[3] * a[14] - double(a[13]) * a[2] * a[11] + double(a[13]) * a[3] * a[10];
    inv[5] = double(a[0]) * a[10] * a[15] - double(a[0]) * a[11] * a[14] - double(a[8]) * a[2] * a[15] +
             double(a[8]) * a[3] * a[14] + double(a[12]) * a[2] * a[11] - double(a[12]) * a[3] * a[10];
    inv[9] = -double(a[0]) * a[9] * a[15] + double(a[0]) * a[11] * a[13] + double(a[8]) * a[1] * a[15] -
             double(a[8]) * a[3] * a[13] - double(a[12]) * a[1] * a[11] + double(a[12]) * a[3] * a[9];
    inv[13] = double(a[0]) * a[9] * a[14] - double(a[0]) * a[10] * a[13] - double(a[8]) * a[1] * a[14] +
              double(a[8]) * a[2] * a[13] + double(a[12]) * a[1] * a[10] - double(a[12]) * a[2] * a[9];
    // Cofactors of a[8] to a[11].
    inv[2] = double(a[1]) * a[6] * a[15] - double(a[1]) * a[7] * a[14] - double(a[5]) * a[2] * a[15] +
             double(a[5]) * a[3] * a[14] + double(a[13]) * a[2] * a[7] - double(a[13]) * a[3] * a[6];
    inv[6] = -double(a[0]) * a[6] * a[15] + double(a[0]) * a[7] * a[14] + double(a[4]) * a[2] * a[15] -
             double(a[4]) * a[3] * a[14] - double(a[12]) * a[2] * a[7] + double(a[12]) * a[3] * a[6];
    inv[10] = double(a[0]) * a[5] * a[15] - double(a[0]) * a[7] * a[13] - double(a[4]) * a[1] * a[15] +
              double(a[4]) * a[3] * a[13] + double(a[12]) * a[1] * a[7] - double(a[12]) * a[3] * a[5];
    inv[14] = -double(a[0]) * a[5] * a[14] + double(a[0]) * a[6] * a[13] + double(a[4]) * a[1] * a[14] -
              double(a[4]) * a[2] * a[13] - double(a[12]) * a[1] * a[6] + double(a[12]) * a[2] * a[5];
    // Cofactors of a[12] to a[15].
    inv[3] = -double(a[1]) * a[6] * a[11] + double(a[1]) * a[7] * a[10] + double(a[5]) * a[2] * a[11] -
             double(a[5]) * a[3] * a[10] - double(a[9]) * a[2] * a[7] + double(a[9]) * a[3] * a[6];
    inv[7] = double(a[0]) * a[6] * a[11] - double(a[0]) * a[7] * a[10] - double(a[4]) * a[2] * a[11] +
             double(a[4]) * a[3] * a[10] + double(a[8]) * a[2] * a[7] - double(a[8]) * a[3] * a[6];
    inv[11] = -double(a[0]) * a[5] * a[11] + double(a[0]) * a[7] * a[9] + double(a[4]) * a[1] * a[11] -
              double(a[4]) * a[3] * a[9] - double(a[8]) * a[1] * a[7] + double(a[8]) * a[3] * a[5];
    inv[15] = double(a[0]) * a[5] * a[10] - double(a[0]) * a[6] * a[9] - double(a[4]) * a[1] * a[10] +
              double(a[4]) * a[2] * a[9] + double(a[8]) * a[1] * a[6] - double(a[8]) * a[2] * a[5];
    // Expands along a[0] to a[3]. For Scale((2, 4, 5)), inv[0] is 4 * 5 * 1 = 20 and det is 2 * 20
    // = 40, so element 0 of the result is 20 / 40 = 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular; a tiny determinant still goes through the division.
    // The second test catches a determinant that is NaN or infinite.
    if (det == 0.0 || !std::isfinite(det)) return Zero();
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[size_t(i)] = float(inv[i] / det);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 h = *this * Vector4(p, 1);
    // With w = 0 there is nothing to divide by, so the coordinates are returned undivided.
    if (h.w == 0.0f) return h.XYZ();
    return h.XYZ() / h.w;
}

// Drops the computed w, so it agrees with MultiplyPoint when the bottom row is (0, 0, 0, 1), as
// TRS leaves it.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return (*this * Vector4(p, 1)).XYZ(); }

// Feeding in w = 0 cancels the translation column: under Translate((5, 0, 0)) the vector (1, 2, 3)
// stays as it is, while a point there moves to (6, 2, 3).
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const { return (*this * Vector4(v, 0)).XYZ(); }

}  // namespace base
