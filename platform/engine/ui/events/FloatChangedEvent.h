#pragma once
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A new value of a slider.
class FloatChangedEvent final : public ControlEvent<float> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
