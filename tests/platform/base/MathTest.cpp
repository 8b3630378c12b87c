/*
 * Pins down the conventions of the math types: clamping, angle ranges, rotation direction, order
 * of composition, and results for degenerate input. Expected values are either worked out by hand
 * or built a second way from simpler operations. Floating-point results are mostly compared within
 * a tolerance, and rotations by the size of their quaternion dot product, since two opposite
 * quaternions describe the same rotation.
 */
#include <gtest/gtest.h>

#include "platform/base/Color.h"
#include "platform/base/Color32.h"
#include "platform/base/Mathf.h"
#include "platform/base/Matrix4x4.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Rect.h"

using namespace base;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation: q and -q are equal rotations.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f); }

}  // namespace

TEST(MathfTest, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave no range to divide by; the result is 0, not a NaN or infinity.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    // The result lies from 0 up to the length, also for negative input: -30 + 360 = 330, and 725 -
    // 2 * 360 = 5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // The step of 3 is cut to the remaining 1, so the target is never overshot.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, LerpAngleTakesTheShortWay) {
    // The result is a plus t times the shortest signed difference, and it is not wrapped
    // afterwards. From 350 to 10 the difference is +20, so half way is 360, not 0; from 0 to 270
    // it is -90, giving -45. A difference of exactly 180 stays positive.
    struct Case {
        float a, b, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45}, {0, 270, 0.5f, -45}, {0, 180, 1, 180},
    };
    for (const auto& c : cases) EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << "->" << c.b;
}

TEST(Vector3Test, Basics) {
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5);
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    ExpectNear(Vector3(0, 0, 5).Normalized(), Vector3::Forward());
    // The factor 2 is clamped to 1, so the end point comes back.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2), Vector3(2, 4, 6));
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 4), Vector3(1, 0, 0));
    EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3::Forward()), 90, 1e-4f);
}

TEST(QuaternionTest, AxisDirections) {
    // Positive angles turn clockwise seen from the axis tip.
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Right()) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::Forward()) * Vector3::Right(), Vector3::Up());
    // A zero axis has no direction to turn about and yields the identity.
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::Zero()), Quaternion::Identity());
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts first, so the vector turns about Z by 50, then X by 30, then Y by
    // 40.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) *
                          Quaternion::AngleAxis(50, Vector3::Forward());
    ExpectSameRotation(q, composed);
    Vector3 v(1, 2, 3);
    Vector3 stepwise = Quaternion::AngleAxis(40, Vector3::Up()) *
                       (Quaternion::AngleAxis(30, Vector3::Right()) * (Quaternion::AngleAxis(50, Vector3::Forward()) * v));
    ExpectNear(q * v, stepwise);
}

TEST(QuaternionTest, EulerReadsBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{30, 40, 50}, {30, 40, 50}},    {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},   {{10, 370, -20}, {10, 10, 340}}, {{0, 180, 0}, {0, 180, 0}},
        {{89, 45, 10}, {89, 45, 10}}, {{45, 200, 300}, {45, 200, 300}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(e, c.out, 2e-3f);
        // The tolerance above would accept -0.001 where 0 is expected; this check does not, and it
        // keeps 360 itself out.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

// With X at 90 or -90 degrees, the Y and Z turns share one axis and the angles are no longer
// unique. The test therefore compares rotations instead of angles, and expects Z to read 0 with
// the whole turn put into Y.
TEST(QuaternionTest, EulerAtGimbalLockKeepsTheRotation) {
    for (float x : {90.0f, -90.0f}) {
        Quaternion q = Quaternion::Euler(x, 30, 20);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
        EXPECT_FLOAT_EQ(q.EulerAngles().z, 0);
    }
}

TEST(QuaternionTest, InverseSlerpAndLookRotation) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    Vector3 v(3, -1, 2);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);

    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2), b);
    // The shorter way round even when the signs disagree.
    Quaternion negB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and negB is negative. Without flipping one sign, the half-way point
    // would lie at -135 degrees, on the long way round, instead of 45.
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::AngleAxis(45, Vector3::Up()));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);

    // The direction need not have unit length.
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    ExpectNear(look * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
    ExpectNear(look * Vector3::Up(), Vector3::Up());
    // Looking straight up is degenerate, because the view direction is parallel to the up vector;
    // the result must still face up. Its X angle reads 270, which is -90 wrapped.
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::LookRotation(Vector3::Up()).EulerAngles(), {270, 0, 0});
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Opposite vectors define no unique axis, so just the effect on the vector is checked.
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left());
}

TEST(Matrix4x4Test, TrsAndInverseRoundTrip) {
    Vector3 t(1, 2, 3);
    Quaternion r = Quaternion::Euler(20, 30, 40);
    Vector3 s(2, 3, 0.5f);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    Vector3 p(0.5f, -1, 4);
    // A point is scaled first, then rotated, then moved; MultiplyVector below leaves out the move.
    ExpectNear(m.MultiplyPoint(p), r * Vector3::Scale(s, p) + t);
    ExpectNear(m.MultiplyPoint3x4(p), r * Vector3::Scale(s, p) + t);
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    EXPECT_EQ(m.GetPosition(), t);
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
    Matrix4x4 id = m * m.Inverse();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(id(i, j), i == j ? 1.0f : 0.0f, 1e-5f);
    // A zero scale on Y flattens space and cannot be undone; the zero matrix stands for "no
    // inverse".
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, ProductAppliesRightFactorFirst) {
    Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::AngleAxis(90, Vector3::Up()));
    // Turning first takes (0, 0, 1) to (1, 0, 0), and the move then gives 11. In the other order
    // the point is (10, 0, 1) before the turn, which maps it to (1, 0, -10).
    ExpectNear((move * turn).MultiplyPoint(Vector3::Forward()), {11, 0, 0});
    ExpectNear((turn * move).MultiplyPoint(Vector3::Forward()), {1, 0, -10});
    Matrix4x4 proj = Matrix4x4::Identity();
    proj(3, 3) = 2;
    // The changed corner element makes w equal 2, and MultiplyPoint divides by it: (2, 4, 6)
    // becomes (1, 2, 3).
    ExpectNear(proj.MultiplyPoint({2, 4, 6}), {1, 2, 3});
}

TEST(ColorTest, ConversionsAndRect) {
    Color32 c32 = Color32::FromColor({1.0f, 0.5f, 0.0f, 2.0f});
    // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2 is clamped to 255.
    EXPECT_EQ(c32, Color32(255, 128, 0, 255));
    Color back = c32.ToColor();
    EXPECT_NEAR(back.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));

    // The arguments are x, y, width and height, so the right edge is 10 + 30 and the centre 10 +
    // 15 by 20 + 20.
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMax(), 40);
    EXPECT_EQ(r.YMax(), 60);
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));
    // The minimum corner belongs to the rectangle, the maximum corner does not.
    EXPECT_FALSE(r.Contains({40, 60}));
    EXPECT_TRUE(r.Overlaps(Rect::MinMaxRect(35, 55, 50, 70)));
    // Sharing just the edge at x = 40 is not an overlap.
    EXPECT_FALSE(r.Overlaps(Rect::MinMaxRect(40, 20, 50, 70)));
}
