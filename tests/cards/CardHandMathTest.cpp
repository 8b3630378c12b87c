// The hand's arithmetic: slots on the fan, the arc and the tilt, and the discard angle.
#include <gtest/gtest.h>

#include <cmath>

#include "cards/CardHandMath.h"

using GameMain::Runtime::CardHandMath;

TEST(CardHandMathTest, SlotsArcAndTilt) {
    struct Case {
        int index, total;
        float spacing;
        float x, height, tilt;
    };
    // Radius 500, 15 degrees at 760. Five cards at spacing 100; one card; a fan of 15 at 100,
    // whose outer cards lie beyond the radius: they keep their x at height -radius.
    const Case cases[] = {
        {0, 5, 100, -200, -41.742f, 3.947f}, {1, 5, 100, -100, -10.102f, 1.974f}, {2, 5, 100, 0, 0, 0},
        {3, 5, 100, 100, -10.102f, -1.974f}, {4, 5, 100, 200, -41.742f, -3.947f}, {0, 1, 100, 0, 0, 0},
        {0, 1, 37, 0, 0, 0},                 {14, 15, 100, 700, -500, -13.816f},  {0, 15, 100, -700, -500, 13.816f},
    };
    for (const Case& c : cases) {
        float x = CardHandMath::SlotX(c.index, c.total, c.spacing);
        EXPECT_FLOAT_EQ(x, c.x) << c.index << " of " << c.total;
        base::Vector2 at = CardHandMath::CurvePos(x, 500);
        EXPECT_EQ(at.x, x);
        EXPECT_NEAR(at.y, c.height, 1e-3) << c.index << " of " << c.total;
        EXPECT_NEAR(CardHandMath::CurveRot(x, 15, 760), c.tilt, 1e-3) << c.index << " of " << c.total;
    }
    EXPECT_TRUE(std::isfinite(CardHandMath::CurvePos(1e30f, 500).y));
    EXPECT_EQ(CardHandMath::CurveRot(300, 15, 0), 0);
}

TEST(CardHandMathTest, FillFractionIsAFloatFractionAndNoMaxCountMeansFull) {
    EXPECT_FLOAT_EQ(CardHandMath::FillFraction(5, 15), 1.0f / 3);
    EXPECT_EQ(CardHandMath::FillFraction(0, 15), 0);
    EXPECT_EQ(CardHandMath::FillFraction(20, 15), 1);
    EXPECT_EQ(CardHandMath::FillFraction(3, 0), 1);
    EXPECT_EQ(CardHandMath::FillFraction(3, -2), 1);
}

TEST(CardHandMathTest, DiscardAngleFollowsThePlaceBetweenTheTwoEdges) {
    struct Case {
        float x, angle;
    };
    const Case cases[] = {{0, 37.5f}, {380, 63.75f}, {760, 90}, {2000, 90}, {-760, -15}, {-5000, -15}, {-380, 11.25f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CardHandMath::DiscardAngle(c.x, -15, 90, 760), c.angle) << c.x;
    EXPECT_FLOAT_EQ(CardHandMath::DiscardAngle(100, -15, 90, 0), 37.5f);
}
