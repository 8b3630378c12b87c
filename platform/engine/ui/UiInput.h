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
// Selection: a press selects the object that took it (Deselect to the one before, Select to
// it) and a press that nothing takes clears the selection; at the start of every pass the
// selected object gets UpdateSelected. Move, Submit and Cancel are never raised by the pass,
// only by code (UiDispatch). Select, Deselect and UpdateSelected go to the object itself.
class UiInput {
public:
    static constexpr float kDragThreshold = 10;

    // Whether the finger's touch hit the UI in this frame's pass (also in the frame it ended).
    static bool IsPointerOverUi(int fingerId);
    // Any finger.
    static bool IsPointerOverUi();
    // The topmost UI object at the screen point, or null.
    static GameObject* ObjectAt(base::Vector2 screenPoint);

    // The selected object; null when none (or destroyed).
    static GameObject* Selected();
    // Selects target (null clears), as a press would. A change asked for by a Select or
    // Deselect handler is refused (logged).
    static void SetSelected(GameObject* target);

    // Engine side.
    static void Process();
    static void Reset();
};

}  // namespace eng
