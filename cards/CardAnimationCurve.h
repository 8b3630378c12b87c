#pragma once
#include <vector>

#include "cards/CardAnimationBase.h"
#include "platform/base/Vector3.h"

namespace GameMain::Runtime {

// A card following a path of world points (CubicBezierUtils::Bezier) while its z rotation
// and uniform scale go from their origin to their final values. A path without points
// leaves the card where it is.
class CardAnimationCurve final : public CardAnimationBase {
public:
    using CardAnimationBase::CardAnimationBase;

    // Normal drawing order, not complete, progress 0, the card at the first point with the
    // origin scale and angle.
    void BeginAnimation() override;
    // Progress above 1 is stored as 1, which completes the animation.
    void UpdateProgress(float value) override;

    void SetLine(const std::vector<base::Vector3>& line) { pointLine = line; }
    void SetOriginAngle(float angle) { originAngle = angle; }
    void SetFinalAngle(float angle) { finalAngle = angle; }
    void SetOriginScale(float scale) { originScale = scale; }
    void SetFinalScale(float scale) { finalScale = scale; }

    std::vector<base::Vector3> pointLine;
    float originAngle = 0;
    float finalAngle = 0;
    float originScale = 1;
    float finalScale = 1;
};

}  // namespace GameMain::Runtime
