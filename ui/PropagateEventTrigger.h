#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventTrigger.h"

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

// Handles the kinds of event its template entries name and hands every other kind, with
// the same record, to the first object that takes it from its parent upwards, unless
// isStopAllEventPropagate is set (or there is no parent: a root swallows all). The parent
// is taken each time the trigger is enabled, so after a move under another parent the old
// one keeps getting events until it is enabled again; a destroyed parent gets nothing.
class PropagateEventTrigger final : public eng::EventTrigger {
public:
    eng::Ref<eng::GameObject> parentObject;
    bool isStopAllEventPropagate = false;

    // Whether an entry has the kind's number (0-16); false for any other number.
    bool CheckIsEventTriggerTypeRegister(int type) const;

    void OnPointerEnter(eng::PointerEventData& data) override;
    void OnPointerExit(eng::PointerEventData& data) override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;
    void OnPointerClick(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnDrop(eng::PointerEventData& data) override;
    void OnScroll(eng::PointerEventData& data) override;
    void OnUpdateSelected(eng::BaseEventData& data) override;
    void OnSelect(eng::BaseEventData& data) override;
    void OnDeselect(eng::BaseEventData& data) override;
    void OnMove(eng::AxisEventData& data) override;
    void OnInitializePotentialDrag(eng::PointerEventData& data) override;
    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnSubmit(eng::BaseEventData& data) override;
    void OnCancel(eng::BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnEnable() override;

private:
    void Route(eng::UiEventKind kind, eng::BaseEventData& data);
};

}  // namespace GameMain::Runtime
