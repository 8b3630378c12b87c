#pragma once
#include <string>

#include "platform/engine/ui/events/ControlEvent.h"

namespace eng {

// A new text of an input field.
class TextChangedEvent final : public ControlEvent<std::string> {
public:
    using ControlEvent::ControlEvent;
};

}  // namespace eng
