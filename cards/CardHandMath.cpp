/*
 * Computes slot positions, arc heights, tilts and discard angles from plain numbers, keeping no
 * state.
 */
#include "cards/CardHandMath.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"

namespace GameMain::Runtime {

float CardHandMath::FillFraction(int totalCount, int maxCount) {
    if (maxCount <= 0) return 1;
    return std::min(static_cast<float>(totalCount) / static_cast<float>(maxCount), 1.0f);
}

float CardHandMath::SlotX(int index, int totalCount, float spacing) {
    // Five cards 100 apart: slot 0 sits at 0 - 200 = -200, slot 4 at 400 - 200 = 200.
    return static_cast<float>(index) * spacing - static_cast<float>(totalCount - 1) * spacing / 2;
}

base::Vector2 CardHandMath::CurvePos(float x, float radius) {
    // Without the max, an x beyond the radius would give the root of a negative number, NaN.
    return {x, std::sqrt(std::max(radius * radius - x * x, 0.0f)) - radius};
}

float CardHandMath::CurveRot(float x, float angleLimit, float maxWidthOneSide) {
    if (maxWidthOneSide == 0) return 0;
    return -(x * angleLimit) / maxWidthOneSide;
}

float CardHandMath::DiscardAngle(float x, float leftAngle, float rightAngle, float maxWidth) {
    // With maxWidth 760, x = 380 gives t = 1140 / 1520 = 0.75.
    float t = maxWidth > 0 ? (x + maxWidth) / (2 * maxWidth) : 0.5f;
    return base::Mathf::Lerp(leftAngle, rightAngle, t);
}

}  // namespace GameMain::Runtime
