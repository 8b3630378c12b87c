#pragma once
#include <string>

#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// The text of an input field when its editing ends.
class EndEditEvent final : public ControlEvent<std::string> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
