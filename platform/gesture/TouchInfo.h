#pragma once
#include "platform/base/Vector2.h"

namespace eng {
class GameObject;
}

namespace gesture {

// The main axis and sign of a finger's movement since it went down.
enum class SwipeDirection { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

// The followed finger in one frame, as TouchEvents hands it to its listeners.
struct TouchInfo {
    base::Vector2 position;             // screen pixels from the lower left
    base::Vector2 delta;                // pixels moved this frame
    bool overUi = false;                // a UI object is under the finger
    eng::GameObject* pickedObject = nullptr;  // that object (valid during the call), or null
    SwipeDirection swipe = SwipeDirection::None;
};

}  // namespace gesture
