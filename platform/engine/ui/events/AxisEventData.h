#pragma once
#include <memory>

#include "platform/base/Vector2.h"
#include "platform/engine/ui/events/BaseEventData.h"

namespace eng {

// A move of key navigation; the input pass has no navigation, so only code raises one.
class AxisEventData final : public BaseEventData {
public:
    enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };
    base::Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;

    std::shared_ptr<BaseEventData> Clone() const override {
        return std::allocate_shared<AxisEventData>(RecordAllocator<AxisEventData>(), *this);
    }
};

}  // namespace eng
