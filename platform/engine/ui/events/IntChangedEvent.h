#pragma once
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A new value of a dropdown.
class IntChangedEvent final : public ControlEvent<int> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
