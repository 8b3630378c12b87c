#pragma once
#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A button's click.
class ClickEvent final : public ControlEvent<> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
