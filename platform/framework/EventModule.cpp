#include "platform/framework/EventModule.h"

namespace fw {

void EventModule::Awake() {
    ModuleComponent::Awake();
    AddStageHook(3, DispatchOrder, [this] { m_Pool.Dispatch(); });
}

void EventModule::OnDestroy() {
    m_Pool.Clear();
    ModuleComponent::OnDestroy();
}

}  // namespace fw
