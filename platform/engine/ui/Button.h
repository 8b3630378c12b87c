#pragma once
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/ClickEvent.h"

namespace eng {

// Raises onClick when clicked (or submitted) while it can act.
class Button final : public Control, public IUiHandler {
public:
    ClickEvent onClick{this};

    uint32_t HandledKinds() const override;
    void HandleUi(UiEventKind kind, BaseEventData& data) override;

    static void RegisterType();
};

}  // namespace eng
