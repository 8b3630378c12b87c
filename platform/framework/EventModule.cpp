/*
 * Ties an EventPool to the module life cycle: a Queue-stage hook dispatches what was fired,
 * destruction clears the pool, and a static entry point finds the running bus.
 */
#include "platform/framework/EventModule.h"

#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/RecordPool.h"

namespace fw {

void EventModule::Awake() {
    ModuleComponent::Awake();
    AddStageHook(eng::Stage::Queue, DispatchOrder, [this] { m_Pool.Dispatch(); });
}

void EventModule::FireOnBus(const void* sender, GameEventArgs* e) {
    if (EventModule* bus = Modules::Get<EventModule>()) {
        bus->Fire(sender, e);
        return;
    }
    Log::Warning("Event '{0}' is dropped: there is no event component.", e ? e->Id() : 0);
    // A bus would release the event after delivery; without one it is released here.
    RecordPool::Release(e);
}

void EventModule::OnDestroy() {
    m_Pool.Clear();
    ModuleComponent::OnDestroy();
}

}  // namespace fw
