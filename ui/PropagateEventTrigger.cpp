/*
 * Decides for each UI event whether the object's own entries run or the event goes on to its
 * parent. The On methods differ only in the kind they pass to Route, which holds the whole
 * decision. Handing on goes through the dispatcher and can reach another trigger of this type, so
 * Route may nest; a counter shared by all triggers limits how deep. OnEnable has to run before
 * anything can be handed on, as it sets the parent.
 */
#include "ui/PropagateEventTrigger.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/events/AxisEventData.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace GameMain::Runtime {

namespace {
using K = eng::UiEventKind;
// Stale parents can point at each other; an event handed on this often is going round.
constexpr int kMostHandOns = 64;
int g_HandOns = 0;
}  // namespace

// The range is checked before the cast, so a number from a script that matches no kind never
// reaches the entries.
bool PropagateEventTrigger::CheckIsEventTriggerTypeRegister(int type) const {
    return type >= 0 && type < eng::kUiEventKindCount && entries.Has(static_cast<K>(type));
}

// An own entry ends the event here, even when isStopAllEventPropagate is set, since the flag is
// read only after the entries.
void PropagateEventTrigger::Route(K kind, eng::BaseEventData& data) {
    if (entries.Has(kind)) return entries.Run(kind);
    eng::GameObject* parent = parentObject.Get();
    if (!parent || isStopAllEventPropagate) return;
    // Counts hand-ons still in progress, not events in total: with 64 nested calls open, the next
    // one is logged and dropped.
    if (g_HandOns >= kMostHandOns) {
        eng::EngineLog::Error(base::Format("PropagateEventTrigger on '{0}': event {1} handed on {2} times; dropped",
                                           GetGameObject()->Path(), static_cast<int>(kind), kMostHandOns));
        return;
    }
    ++g_HandOns;
    // The destructor lowers the count on every way out of the dispatch, an exception included; a
    // count left raised would in time block all handing on.
    struct Leave {
        ~Leave() { --g_HandOns; }
    } leave;
    eng::UiDispatch::OnHierarchy(parent, kind, data);
}

// A root gets a null parent here, and Route then drops whatever its entries do not handle.
void PropagateEventTrigger::OnEnable() {
    eng::Transform* parent = GetTransform()->Parent();
    parentObject = parent ? parent->GetGameObject() : nullptr;
}

void PropagateEventTrigger::OnPointerEnter(eng::PointerEventData& d) { Route(K::PointerEnter, d); }
void PropagateEventTrigger::OnPointerExit(eng::PointerEventData& d) { Route(K::PointerExit, d); }
void PropagateEventTrigger::OnPointerDown(eng::PointerEventData& d) { Route(K::PointerDown, d); }
void PropagateEventTrigger::OnPointerUp(eng::PointerEventData& d) { Route(K::PointerUp, d); }
void PropagateEventTrigger::OnPointerClick(eng::PointerEventData& d) { Route(K::PointerClick, d); }
void PropagateEventTrigger::OnDrag(eng::PointerEventData& d) { Route(K::Drag, d); }
void PropagateEventTrigger::OnDrop(eng::PointerEventData& d) { Route(K::Drop, d); }
void PropagateEventTrigger::OnScroll(eng::PointerEventData& d) { Route(K::Scroll, d); }
void PropagateEventTrigger::OnUpdateSelected(eng::BaseEventData& d) { Route(K::UpdateSelected, d); }
void PropagateEventTrigger::OnSelect(eng::BaseEventData& d) { Route(K::Select, d); }
void PropagateEventTrigger::OnDeselect(eng::BaseEventData& d) { Route(K::Deselect, d); }
void PropagateEventTrigger::OnMove(eng::AxisEventData& d) { Route(K::Move, d); }
void PropagateEventTrigger::OnInitializePotentialDrag(eng::PointerEventData& d) { Route(K::InitializePotentialDrag, d); }
void PropagateEventTrigger::OnBeginDrag(eng::PointerEventData& d) { Route(K::BeginDrag, d); }
void PropagateEventTrigger::OnEndDrag(eng::PointerEventData& d) { Route(K::EndDrag, d); }
void PropagateEventTrigger::OnSubmit(eng::BaseEventData& d) { Route(K::Submit, d); }
void PropagateEventTrigger::OnCancel(eng::BaseEventData& d) { Route(K::Cancel, d); }

void PropagateEventTrigger::RegisterType() {
    auto builder = eng::ComponentTypes::Register<PropagateEventTrigger>("PropagateEventTrigger")
                       .Field("isStopAllEventPropagate", &PropagateEventTrigger::isStopAllEventPropagate);
    TriggerFields(builder);
}

}  // namespace GameMain::Runtime
