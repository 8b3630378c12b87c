#pragma once
#include <cstdint>

#include "platform/engine/ui/events/UiEventKind.h"

namespace eng {

class BaseEventData;

// Implemented by components that take UI events (controls, event triggers, scroll views).
class IUiHandler {
public:
    virtual ~IUiHandler() = default;
    // UiKindBit of every kind HandleUi takes.
    virtual uint32_t HandledKinds() const = 0;
    // data is a PointerEventData for the pointer kinds, an AxisEventData for Move.
    virtual void HandleUi(UiEventKind kind, BaseEventData& data) = 0;
};

}  // namespace eng
