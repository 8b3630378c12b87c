// Bezier curves: the path points by count, the closed quadratic and cubic, curves of high
// degree against de Casteljau's construction, and the exact binomial coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "cards/BezierCurve.h"
#include "cards/CubicBezierUtils.h"
#include "platform/engine/GameError.h"

using namespace GameMain::Runtime;
using base::Vector2;
using base::Vector3;

namespace {

// De Casteljau in double: repeated linear interpolation, no binomials.
Vector3 DeCasteljau(std::vector<Vector3> p, float t) {
    // The reference is worked out in double, so that its own rounding stays far below the float
    // tolerances of the tests.
    std::vector<double> x, y, z;
    for (const Vector3& v : p) {
        x.push_back(v.x);
        y.push_back(v.y);
        z.push_back(v.z);
    }
    // Each pass turns n points into n - 1 in place; i rises, so x[i + 1] is still the old value
    // when it is read. For 0, 10, 20 at 0.5 the first pass gives 5, 15 and the second 10.
    for (size_t n = p.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) {
            x[i] = x[i] * (1 - t) + x[i + 1] * t;
            y[i] = y[i] * (1 - t) + y[i + 1] * t;
            z[i] = z[i] * (1 - t) + z[i + 1] * t;
        }
    // Reads the first element whatever the count, so callers must pass at least one point.
    return {static_cast<float>(x[0]), static_cast<float>(y[0]), static_cast<float>(z[0])};
}

// count points on a wavy line, x from 0 to 100.
std::vector<Vector3> Wave(int count) {
    // Needs a count of at least 2, because x is divided by count - 1.
    std::vector<Vector3> p;
    for (int i = 0; i < count; ++i)
        p.push_back({100.0f * static_cast<float>(i) / static_cast<float>(count - 1), 40.0f * std::sin(static_cast<float>(i)),
                     static_cast<float>(i % 3) * 10});
    return p;
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST(BezierTest, PathPointsByCount) {
    struct Case {
        std::vector<Vector3> points;
        float t;
        Vector3 expected;
    };
    // At 0.5 the cubic's weights are 1/8, 3/8, 3/8, 1/8: x = 11.25 + 3.75 = 15 and y = 11.25 +
    // 11.25 = 22.5. For degree 4 they are 1, 4, 6, 4, 1 sixteenths: y = 2 * 40 * 4/16 = 20.
    const Case cases[] = {
        {{}, 0.3f, {0, 0, 0}},                                          // nothing to follow
        {{{4, 5, 6}}, 0.7f, {4, 5, 6}},                                 // one point is that point
        {{{0, 0, 0}, {10, 20, 0}}, 0.25f, {2.5f, 5, 0}},                // a straight line
        {{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, 0.5f, {10, 5, 0}},       // quadratic
        {{{0, 0, 0}, {0, 30, 0}, {30, 30, 0}, {30, 0, 0}}, 0.5f, {15, 22.5f, 0}},  // cubic
        {{{0, 0, 0}, {10, 40, 0}, {20, 0, 0}, {30, 40, 0}, {40, 0, 0}}, 0.5f, {20, 20, 0}},  // degree 4
    };
    for (const Case& c : cases) {
        Vector3 at = CubicBezierUtils::Bezier(c.points, c.t);
        ExpectNear(at, c.expected, 1e-4f, "count");
        // The same points without their z must give the same x and y through the Vector2 overload.
        std::vector<Vector2> flat;
        for (const Vector3& p : c.points) flat.push_back(p.XY());
        Vector2 at2 = CubicBezierUtils::Bezier(flat, c.t);
        EXPECT_NEAR(at2.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at2.y, c.expected.y, 1e-4f);
    }
    // The closed forms one by one, against the general curve.
    std::vector<Vector3> four = Wave(4);
    // 0 and 1 are included because a Bezier curve has to meet its first and last control points
    // there.
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        ExpectNear(CubicBezierUtils::CalculateCubicBezierPoint(t, four[0], four[1], four[2], four[3]), DeCasteljau(four, t),
                   1e-4f, "cubic");
        ExpectNear(CubicBezierUtils::CalculateCubicBezierPoint(t, four[0], four[1], four[2]),
                   DeCasteljau({four[0], four[1], four[2]}, t), 1e-4f, "quadratic");
    }
}

TEST(BezierTest, AnyDegreeAgreesWithDeCasteljauAndPassesThroughItsEnds) {
    // High degrees bring large binomials and tiny powers together, hence the wider tolerance of
    // 1e-3 below.
    for (int count : {3, 4, 6, 14, 21}) {  // up to degrees 13 and 20
        std::vector<Vector3> points = Wave(count);
        Bezier3D curve(points);
        EXPECT_EQ(curve.n, count - 1);
        EXPECT_EQ(curve.from, points.front());
        EXPECT_EQ(curve.to, points.back());
        for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 1.0f}) {
            Vector3 expected = DeCasteljau(points, t);
            ExpectNear(curve.GetPoint(t), expected, 1e-3f, "GetPoint");
            ExpectNear(Bezier3D::Evaluate(points, t), expected, 1e-3f, "Evaluate");
            // Compared exactly: reading one coordinate must give the very float that GetPoint
            // gives, not merely one close to it.
            EXPECT_EQ(curve.GetX(t), curve.GetPoint(t).x);
            EXPECT_EQ(curve.GetZ(t), curve.GetPoint(t).z);
        }
        ExpectNear(curve.GetPoint(0), points.front(), 1e-4f, "start");
        ExpectNear(curve.GetPoint(1), points.back(), 1e-4f, "end");
    }
    Bezier2D flat({{0, 0}, {10, 10}, {20, 0}});
    EXPECT_EQ(flat.GetPoint(0.5f), Vector2(10, 5));
    EXPECT_EQ(flat.GetY(0.5f), 5);
    EXPECT_EQ(Bezier2D().GetPoint(0.5f), Vector2());
}

TEST(BezierTest, BinomialCoefficientsAreExactForAnyDegree) {
    // Pascal's triangle in 64-bit integers, exact up to row 62.
    std::vector<uint64_t> row{1};
    for (int n = 0; n <= 62; ++n) {
        // The integer is rounded to float once, so GetKBD has to arrive at that same float even
        // where the coefficient has more digits than a float holds.
        for (int i = 0; i <= n; ++i)
            ASSERT_EQ(Bezier3D::GetKBD(i, n), static_cast<float>(row[static_cast<size_t>(i)])) << "C(" << n << ", " << i << ")";
        // The new row starts as all ones and the loop fills the inside. From 1, 2, 1 it becomes 1,
        // 3, 3, 1.
        std::vector<uint64_t> next(row.size() + 1, 1);
        for (size_t i = 1; i < row.size(); ++i) next[i] = row[i - 1] + row[i];
        row = next;
    }
    // An index outside 0 to n counts as a coefficient of 0, not as an error.
    EXPECT_EQ(Bezier3D::GetKBD(-1, 4), 0);
    EXPECT_EQ(Bezier3D::GetKBD(5, 4), 0);
}

TEST(BezierTest, FewerThanThreePointsAreRefusedAndTheOldOnesKept) {
    Bezier3D curve({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}});
    try {
        curve.SetPoints({{1, 1, 1}, {2, 2, 2}});
        FAIL() << "no error";
    } catch (const eng::GameError& e) {
        EXPECT_STREQ(e.what(), "points count less 3");
    }
    // The refused pair must not have replaced anything: size, degree and the value at 0.5 are
    // still those of the first three points.
    EXPECT_EQ(curve.points.size(), 3u);
    EXPECT_EQ(curve.n, 2);
    EXPECT_EQ(curve.GetPoint(0.5f), Vector3(10, 5, 0));
    // An empty list is refused by this constructor, while the default constructor gives a curve
    // without points that evaluates to zero.
    EXPECT_THROW(Bezier2D(std::vector<Vector2>{}), eng::GameError);
}
