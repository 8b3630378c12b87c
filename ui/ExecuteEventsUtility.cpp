/*
 * Turns a number from a script into one of two pointer events and dispatches it to a single
 * object.
 */
#include "ui/ExecuteEventsUtility.h"

#include <stdexcept>

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace GameMain::Runtime {

// The object is tested first, so a bad type with a dead object returns quietly. With a live one, 3
// throws even if the enum has such a value.
void ExecuteEventsUtility::SimulateClickFunc(eng::GameObject* go, int type) {
    if (!go || !go->IsAlive()) return;
    eng::UiEventKind kind;
    if (type == static_cast<int>(eng::UiEventKind::PointerDown))
        kind = eng::UiEventKind::PointerDown;
    else if (type == static_cast<int>(eng::UiEventKind::PointerClick))
        kind = eng::UiEventKind::PointerClick;
    else
        throw std::out_of_range(base::Format(
            "SimulateClickFunc: argument 'type' is out of range: {0} (2 for pointer down or 4 for a click)", type));
    eng::PointerEventData data;
    eng::UiDispatch::OnObject(go, kind, data);
}

}  // namespace GameMain::Runtime
