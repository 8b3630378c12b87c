#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/input/KeyCode.h"

namespace eng {

// Input for the next frames (tests, the desktop player's commands), applied in the Input stage.
// A step that does not fit the finger's state (down twice, a move without down) is
// logged and dropped when applied.
class InputInjector {
public:
    static void TouchDown(int fingerId, base::Vector2 position);
    static void TouchMove(int fingerId, base::Vector2 position);
    static void TouchUp(int fingerId, base::Vector2 position);
    static void TouchCancel(int fingerId);
    // Down in the next frame only.
    static void Key(KeyCode key);
    static void Wheel(base::Vector2 delta, base::Vector2 position);
};

}  // namespace eng
