#pragma once
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/TriggerEntries.h"

namespace eng {

class AxisEventData;
class PointerEventData;

// Takes every UI event kind of its object (so none of them goes on to the objects above).
// Each kind has a virtual that by default runs the template's entries of that kind; a
// derived trigger overrides the kinds it handles itself. The virtuals are also the calls
// for code that raises an event by hand.
class EventTrigger : public ScriptComponent, public IUiHandler {
public:
    TriggerEntries entries{this};

    virtual void OnPointerEnter(PointerEventData& data);
    virtual void OnPointerExit(PointerEventData& data);
    virtual void OnPointerDown(PointerEventData& data);
    virtual void OnPointerUp(PointerEventData& data);
    virtual void OnPointerClick(PointerEventData& data);
    virtual void OnDrag(PointerEventData& data);
    virtual void OnDrop(PointerEventData& data);
    virtual void OnScroll(PointerEventData& data);
    virtual void OnUpdateSelected(BaseEventData& data);
    virtual void OnSelect(BaseEventData& data);
    virtual void OnDeselect(BaseEventData& data);
    virtual void OnMove(AxisEventData& data);
    virtual void OnInitializePotentialDrag(PointerEventData& data);
    virtual void OnBeginDrag(PointerEventData& data);
    virtual void OnEndDrag(PointerEventData& data);
    virtual void OnSubmit(BaseEventData& data);
    virtual void OnCancel(BaseEventData& data);

    uint32_t HandledKinds() const override;
    // Calls the kind's virtual; a record of the wrong class for the kind is logged and dropped.
    void HandleUi(UiEventKind kind, BaseEventData& data) override;

    static void RegisterType();
    // Registers the trigger's fields on a registered subclass.
    template <typename Builder>
    static Builder& TriggerFields(Builder& builder) {
        return builder.Field("entries", &EventTrigger::entries);
    }
};

}  // namespace eng
