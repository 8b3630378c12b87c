#include "scripting/UnityEventExtentions.h"

#include <utility>

#include "platform/engine/EngineLog.h"

namespace GameMain::Runtime {

eng::ListenerId UnityEventExtentions::AddListener(eng::ControlEventBase* event,
                                                  eng::ControlEventBase::ErasedListener listener) {
    if (!event || !listener) {
        eng::EngineLog::Warning("A listener needs an event and a function; none is added.");
        return 0;
    }
    return event->AddErasedListener(std::move(listener));
}

bool UnityEventExtentions::RemoveListener(eng::ControlEventBase* event, eng::ListenerId id) {
    return event && event->RemoveListener(id);
}

std::optional<std::vector<eng::EventArgKind>> UnityEventExtentions::GetInvokeParameterType(
    const eng::ControlEventBase* event) {
    if (!event) return std::nullopt;
    return event->ParameterTypes();
}

}  // namespace GameMain::Runtime
