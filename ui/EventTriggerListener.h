#pragma once
#include "platform/engine/ui/EventTrigger.h"
#include "platform/lua/Delegate.h"
#include "platform/lua/LuaFunction.h"

namespace eng {
class AxisEventData;
class BaseEventData;
class GameObject;
class PointerEventData;
}  // namespace eng

namespace GameMain::Runtime {

// Every UI event of its object as chains of handlers that scripts fill. An event runs its
// chain once with the object and the record, or nothing when the chain is empty; the
// template's trigger entries never run here. A chain is replaced whole on every add or
// remove, so an event runs the chain it began with. A failing handler stops the rest of
// the chain for that event; the dispatcher logs it.
class EventTriggerListener final : public eng::EventTrigger {
public:
    using PointerEventDelegate = luab::Delegate<eng::GameObject*, eng::PointerEventData*>;
    using BaseEventDelegate = luab::Delegate<eng::GameObject*, eng::BaseEventData*>;
    using AxisEventDelegate = luab::Delegate<eng::GameObject*, eng::AxisEventData*>;

    PointerEventDelegate onPointerEnter;
    PointerEventDelegate onPointerExit;
    PointerEventDelegate onPointerDown;
    PointerEventDelegate onPointerUp;
    PointerEventDelegate onPointerClick;
    PointerEventDelegate onInitializePotentialDrag;
    PointerEventDelegate onBeginDrag;
    PointerEventDelegate onDrag;
    PointerEventDelegate onEndDrag;
    PointerEventDelegate onDrop;
    PointerEventDelegate onScroll;
    BaseEventDelegate onUpdateSelected;
    BaseEventDelegate onSelect;
    BaseEventDelegate onDeselect;
    AxisEventDelegate onMove;
    BaseEventDelegate onSubmit;
    BaseEventDelegate onCancel;

    // The object's listener, added when it has none; null for no object.
    static EventTriggerListener* GetListener(eng::GameObject* go);

    // Each adds one more listener to the control's value-changed event that calls the
    // function with the control's value: a drop-down's index, a slider's value, an input
    // field's text, a scroll view's normalised position. No object, no function or no such
    // control: nothing. Binding twice runs the function twice; the function is held as long
    // as the control.
    static void OnValueChanged(eng::GameObject* go, luab::LuaFunction luafunc);
    static void OnSliderValueChanged(eng::GameObject* go, luab::LuaFunction luafunc);
    static void OnInputFieldValueChanged(eng::GameObject* go, luab::LuaFunction luafunc);
    static void OnScrollRectValueChanged(eng::GameObject* go, luab::LuaFunction luafunc);

    void OnPointerEnter(eng::PointerEventData& data) override;
    void OnPointerExit(eng::PointerEventData& data) override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    void OnInitializePotentialDrag(eng::PointerEventData& data) override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnDrop(eng::PointerEventData& data) override;
    void OnScroll(eng::PointerEventData& data) override;
    void OnUpdateSelected(eng::BaseEventData& data) override;
    void OnSelect(eng::BaseEventData& data) override;
    void OnDeselect(eng::BaseEventData& data) override;
    void OnMove(eng::AxisEventData& data) override;
    void OnSubmit(eng::BaseEventData& data) override;
    void OnCancel(eng::BaseEventData& data) override;

    static void RegisterType();
};

}  // namespace GameMain::Runtime
