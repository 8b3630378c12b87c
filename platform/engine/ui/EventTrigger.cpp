/*
 * Runs the trigger entries that belong to a UI event's kind. HandleUi picks the On... method for
 * the kind and first casts the record to the type that method takes; the method then runs the
 * entries for its kind. An event whose record does not fit is logged and runs no entries.
 */
#include "platform/engine/ui/EventTrigger.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace eng {

// This handler and the ones below pass on the kind alone. The record is not handed to the entries,
// so they get no pointer position or move direction from here.
void EventTrigger::OnPointerEnter(PointerEventData&) { entries.Run(UiEventKind::PointerEnter); }
void EventTrigger::OnPointerExit(PointerEventData&) { entries.Run(UiEventKind::PointerExit); }
void EventTrigger::OnPointerDown(PointerEventData&) { entries.Run(UiEventKind::PointerDown); }
void EventTrigger::OnPointerUp(PointerEventData&) { entries.Run(UiEventKind::PointerUp); }
void EventTrigger::OnPointerClick(PointerEventData&) { entries.Run(UiEventKind::PointerClick); }
void EventTrigger::OnDrag(PointerEventData&) { entries.Run(UiEventKind::Drag); }
void EventTrigger::OnDrop(PointerEventData&) { entries.Run(UiEventKind::Drop); }
void EventTrigger::OnScroll(PointerEventData&) { entries.Run(UiEventKind::Scroll); }
void EventTrigger::OnUpdateSelected(BaseEventData&) { entries.Run(UiEventKind::UpdateSelected); }
void EventTrigger::OnSelect(BaseEventData&) { entries.Run(UiEventKind::Select); }
void EventTrigger::OnDeselect(BaseEventData&) { entries.Run(UiEventKind::Deselect); }
void EventTrigger::OnMove(AxisEventData&) { entries.Run(UiEventKind::Move); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData&) { entries.Run(UiEventKind::InitializePotentialDrag); }
void EventTrigger::OnBeginDrag(PointerEventData&) { entries.Run(UiEventKind::BeginDrag); }
void EventTrigger::OnEndDrag(PointerEventData&) { entries.Run(UiEventKind::EndDrag); }
void EventTrigger::OnSubmit(BaseEventData&) { entries.Run(UiEventKind::Submit); }
void EventTrigger::OnCancel(BaseEventData&) { entries.Run(UiEventKind::Cancel); }

// One bit for each kind, all set: a count of 3 would give 0b111. The count must stay below 32,
// because shifting a 32-bit value by its full width is undefined.
uint32_t EventTrigger::HandledKinds() const { return (1u << kUiEventKindCount) - 1; }

void EventTrigger::HandleUi(UiEventKind kind, BaseEventData& data) {
    using K = UiEventKind;
    // A matched kind returns straight from its case, so only events that were not delivered get to
    // the log call at the end. A new kind needs a case here, or its events end up there as well.
    switch (kind) {
        // The five kinds up to Cancel take the base record, so they need no cast and cannot fail.
        case K::UpdateSelected: return OnUpdateSelected(data);
        case K::Select: return OnSelect(data);
        case K::Deselect: return OnDeselect(data);
        case K::Submit: return OnSubmit(data);
        case K::Cancel: return OnCancel(data);
        case K::Move:
            // A move with another kind of record leaves the switch and is logged.
            if (auto* axis = dynamic_cast<AxisEventData*>(&data)) return OnMove(*axis);
            break;
        // The remaining kinds share one pointer cast, made once before the inner switch selects
        // the method.
        default: {
            auto* pointer = dynamic_cast<PointerEventData*>(&data);
            // Leaves the outer switch, so a pointer kind without a pointer record is logged.
            if (!pointer) break;
            switch (kind) {
                case K::PointerEnter: return OnPointerEnter(*pointer);
                case K::PointerExit: return OnPointerExit(*pointer);
                case K::PointerDown: return OnPointerDown(*pointer);
                case K::PointerUp: return OnPointerUp(*pointer);
                case K::PointerClick: return OnPointerClick(*pointer);
                case K::Drag: return OnDrag(*pointer);
                case K::Drop: return OnDrop(*pointer);
                case K::Scroll: return OnScroll(*pointer);
                case K::InitializePotentialDrag: return OnInitializePotentialDrag(*pointer);
                case K::BeginDrag: return OnBeginDrag(*pointer);
                case K::EndDrag: return OnEndDrag(*pointer);
                // Ends the inner switch only, but nothing follows it in the outer one, so a kind
                // without a case is logged too.
                default: break;
            }
        }
    }
    EngineLog::Error(base::Format("Event trigger on '{0}': event {1} came without its record",
                                  GetGameObject()->Path(), static_cast<int>(kind)));
}

void EventTrigger::RegisterType() {
    auto builder = ComponentTypes::Register<EventTrigger>("EventTrigger");
    TriggerFields(builder);
}

}  // namespace eng
