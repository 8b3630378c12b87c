#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/ui/events/BaseEventData.h"

namespace eng {

// A move of key navigation (unused by the input pass, which has no navigation).
class AxisEventData final : public BaseEventData {
public:
    enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
    base::Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace eng
