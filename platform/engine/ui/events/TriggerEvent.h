#pragma once
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// The listeners of one event-trigger entry.
class TriggerEvent final : public ControlEvent<> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
