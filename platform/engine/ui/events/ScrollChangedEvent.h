#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A new normalized position of a scroll view.
class ScrollChangedEvent final : public ControlEvent<base::Vector2> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
