#pragma once
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A new state of a toggle.
class BoolChangedEvent final : public ControlEvent<bool> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
