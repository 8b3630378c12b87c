/*
 * Passes UI events on to script handlers in two separate ways. The component's overrides hand each
 * event they receive to the matching chain, together with the object that carries the component.
 * The static binders instead attach a function straight to a control's own value event; they
 * neither need nor create a listener component on the object.
 */
#include "ui/EventTriggerListener.h"

#include <string>
#include <utility>

#include "platform/base/Vector2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace GameMain::Runtime {

namespace {
// The control C on go, when there are a function and a control to bind.
template <typename C>
C* ControlToBind(eng::GameObject* go, const luab::LuaFunction& luafunc) {
    // Liveness is tested before the component lookup, and null covers a dead object, an invalid
    // function and a missing control alike, so the binders need a single check.
    return go && go->IsAlive() && luafunc.IsValid() ? go->GetComponent<C>() : nullptr;
}
}  // namespace

// Repeated calls for one object give the same component, so handlers from different callers gather
// in the same chains.
EventTriggerListener* EventTriggerListener::GetListener(eng::GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    return go->GetOrAddComponent<EventTriggerListener>();
}

// The event's own argument is ignored and the value is read when the listener runs. If an earlier
// listener sets the drop-down from 2 back to 0, the function gets 0.
void EventTriggerListener::OnValueChanged(eng::GameObject* go, luab::LuaFunction luafunc) {
    eng::Dropdown* dropdown = ControlToBind<eng::Dropdown>(go, luafunc);
    if (!dropdown) return;
    // The listener holds this reference rather than the raw pointer, so once the control is
    // destroyed the test fails and the function is not called.
    eng::Ref<eng::Dropdown> control(dropdown);
    dropdown->onValueChanged.AddListener([control, fn = std::move(luafunc)](int) {
        if (control) fn.Call(control->Value());
    });
}

// Works as for the drop-down: the function gets the slider's value at the time of the call, not
// the one the event carried.
void EventTriggerListener::OnSliderValueChanged(eng::GameObject* go, luab::LuaFunction luafunc) {
    eng::Slider* slider = ControlToBind<eng::Slider>(go, luafunc);
    if (!slider) return;
    eng::Ref<eng::Slider> control(slider);
    slider->onValueChanged.AddListener([control, fn = std::move(luafunc)](float) {
        if (control) fn.Call(control->Value());
    });
}

// The text is read from the field at call time, so the function sees changes made by listeners
// that ran before it.
void EventTriggerListener::OnInputFieldValueChanged(eng::GameObject* go, luab::LuaFunction luafunc) {
    eng::InputField* field = ControlToBind<eng::InputField>(go, luafunc);
    if (!field) return;
    eng::Ref<eng::InputField> control(field);
    field->onValueChanged.AddListener([control, fn = std::move(luafunc)](std::string) {
        if (control) fn.Call(control->GetText());
    });
}

// This one passes on the position the event carries and never touches the view when called, so it
// needs no reference to it.
void EventTriggerListener::OnScrollRectValueChanged(eng::GameObject* go, luab::LuaFunction luafunc) {
    eng::ScrollView* view = ControlToBind<eng::ScrollView>(go, luafunc);
    if (!view) return;
    view->onValueChanged.AddListener([fn = std::move(luafunc)](base::Vector2 position) { fn.Call(position); });
}

// The overrides pass the address of the caller's record. Nothing here copies it or extends its
// life, so a handler should read what it needs during the call.
void EventTriggerListener::OnPointerEnter(eng::PointerEventData& d) { onPointerEnter(GetGameObject(), &d); }
void EventTriggerListener::OnPointerExit(eng::PointerEventData& d) { onPointerExit(GetGameObject(), &d); }
void EventTriggerListener::OnPointerDown(eng::PointerEventData& d) { onPointerDown(GetGameObject(), &d); }
void EventTriggerListener::OnPointerUp(eng::PointerEventData& d) { onPointerUp(GetGameObject(), &d); }
void EventTriggerListener::OnPointerClick(eng::PointerEventData& d) { onPointerClick(GetGameObject(), &d); }
void EventTriggerListener::OnInitializePotentialDrag(eng::PointerEventData& d) {
    onInitializePotentialDrag(GetGameObject(), &d);
}
void EventTriggerListener::OnBeginDrag(eng::PointerEventData& d) { onBeginDrag(GetGameObject(), &d); }
void EventTriggerListener::OnDrag(eng::PointerEventData& d) { onDrag(GetGameObject(), &d); }
void EventTriggerListener::OnEndDrag(eng::PointerEventData& d) { onEndDrag(GetGameObject(), &d); }
void EventTriggerListener::OnDrop(eng::PointerEventData& d) { onDrop(GetGameObject(), &d); }
void EventTriggerListener::OnScroll(eng::PointerEventData& d) { onScroll(GetGameObject(), &d); }
void EventTriggerListener::OnUpdateSelected(eng::BaseEventData& d) { onUpdateSelected(GetGameObject(), &d); }
void EventTriggerListener::OnSelect(eng::BaseEventData& d) { onSelect(GetGameObject(), &d); }
void EventTriggerListener::OnDeselect(eng::BaseEventData& d) { onDeselect(GetGameObject(), &d); }
void EventTriggerListener::OnMove(eng::AxisEventData& d) { onMove(GetGameObject(), &d); }
void EventTriggerListener::OnSubmit(eng::BaseEventData& d) { onSubmit(GetGameObject(), &d); }
void EventTriggerListener::OnCancel(eng::BaseEventData& d) { onCancel(GetGameObject(), &d); }

// Registers the fields that TriggerFields adds; the handler chains are not registered here, so
// they have to be filled at run time.
void EventTriggerListener::RegisterType() {
    auto builder = eng::ComponentTypes::Register<EventTriggerListener>("EventTriggerListener");
    TriggerFields(builder);
}

}  // namespace GameMain::Runtime
