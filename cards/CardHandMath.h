#pragma once
#include "platform/base/Vector2.h"

namespace GameMain::Runtime {

// The arithmetic of the hand, free of engine objects: slot positions on the fan, the arc
// and tilt of a position, and the angle a discarded card leaves at.
class CardHandMath {
public:
    // How full the hand is, 0 to 1; a MaxCount of 0 or less counts as full.
    static float FillFraction(int totalCount, int maxCount);
    // Horizontal slot position of index in a hand of totalCount cards whose neighbours are
    // spacing apart: the fan is centred on 0.
    static float SlotX(int index, int totalCount, float spacing);
    // The point of the arc of this radius at x: the middle at height 0, the others lower.
    // Beyond the radius a card keeps its x and sits at height -radius.
    static base::Vector2 CurvePos(float x, float radius);
    // Tilt in degrees at x: angleLimit at maxWidthOneSide, clockwise to the right; 0 when
    // maxWidthOneSide is 0.
    static float CurveRot(float x, float angleLimit, float maxWidthOneSide);
    // The angle of a card discarded at x: from leftAngle at -maxWidth to rightAngle at
    // +maxWidth, held beyond; halfway when maxWidth is 0 or less.
    static float DiscardAngle(float x, float leftAngle, float rightAngle, float maxWidth);
};

}  // namespace GameMain::Runtime
