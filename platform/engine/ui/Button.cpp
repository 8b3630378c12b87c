/*
 * Invokes onClick for a click or a submit while the control can act; both kinds are treated alike,
 * and the event record is not used.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

uint32_t Button::HandledKinds() const { return UiKindBit(UiEventKind::PointerClick) | UiKindBit(UiEventKind::Submit); }

void Button::HandleUi(UiEventKind, BaseEventData&) {
    if (CanAct()) onClick.Invoke();
}

void Button::RegisterType() {
    auto builder = ComponentTypes::Register<Button>("Button");
    ControlFields(builder).Field("onClick", &Button::onClick);
}

}  // namespace eng
