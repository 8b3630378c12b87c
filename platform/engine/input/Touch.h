#pragma once
#include "platform/base/Vector2.h"

namespace eng {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in this frame; positions are screen pixels from the lower left.
struct Touch {
    int fingerId = -1;
    base::Vector2 position;
    base::Vector2 delta;  // since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace eng
