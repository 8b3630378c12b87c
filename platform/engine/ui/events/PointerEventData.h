#pragma once
#include <memory>

#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/events/BaseEventData.h"

namespace eng {

// One pointer (a touch, by finger id) as the UI input pass follows it, in screen pixels.
class PointerEventData final : public BaseEventData {
public:
    int pointerId = 0;
    // 0 the primary button, which every touch is; 1 the secondary, 2 the middle one.
    int button = 0;
    base::Vector2 position;
    base::Vector2 delta;
    base::Vector2 pressPosition;
    base::Vector2 scrollDelta;
    Ref<GameObject> currentRaycast;  // the first UI hit under the pointer this frame
    Ref<GameObject> pressRaycast;    // the hit when it went down
    Ref<GameObject> pointerEnter;    // the hovered object
    Ref<GameObject> pointerPress;    // the object that took the press
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;     // the object that takes drags
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;

    std::shared_ptr<BaseEventData> Clone() const override {
        return std::allocate_shared<PointerEventData>(RecordAllocator<PointerEventData>(), *this);
    }
};

}  // namespace eng
