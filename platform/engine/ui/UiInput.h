#pragma once
#include "platform/base/Vector2.h"

namespace eng {

class GameObject;

// The UI input pass of the Input stage: each touch, in finger order, is raycast (UiRaycaster) and
// turned into UI events. Down goes to the first handler of PointerDown upwards from the hit
// (else the press falls to the click handler); a click goes to the pressed object when the
// finger is lifted over an object whose click handler is that object; the first drag
// handler upwards gets the drag once the finger has moved kDragThreshold pixels from where
// it went down, and a press elsewhere then loses its click. Enter and exit follow the
// hovered objects up to their common parent. The wheel scrolls the first scroll handler
// under it.
class UiInput {
public:
    static constexpr float kDragThreshold = 10;

    // Whether the finger's touch hit the UI in this frame's pass (also in the frame it ended).
    static bool IsPointerOverUi(int fingerId);
    // Any finger.
    static bool IsPointerOverUi();
    // The topmost UI object at the screen point, or null.
    static GameObject* ObjectAt(base::Vector2 screenPoint);

    // Engine side.
    static void Process();
    static void Reset();
};

}  // namespace eng
