#pragma once
#include <cstddef>

#include "platform/framework/EventPool.h"
#include "platform/framework/ModuleComponent.h"

namespace fw {

// The event bus. Fire queues an event for the dispatch at the end of the framework stage
// (the Queue stage); one fired by a handler, a procedure, an Update or a task arrives a frame later.
class EventModule final : public ModuleComponent {
public:
    int Count(int id) const { return m_Pool.Count(id); }
    bool Check(int id, const EventHandler& handler) const { return m_Pool.Check(id, handler); }
    void Subscribe(int id, const EventHandler& handler) { m_Pool.Subscribe(id, handler); }
    void Unsubscribe(int id, const EventHandler& handler) { m_Pool.Unsubscribe(id, handler); }
    void Fire(const void* sender, GameEventArgs* e) { m_Pool.Fire(sender, e); }
    void FireNow(const void* sender, GameEventArgs* e) { m_Pool.FireNow(sender, e); }
    size_t QueuedCount() const { return m_Pool.QueuedCount(); }

    // Fire on the running framework's bus; without a bus the event is released (logged).
    static void FireOnBus(const void* sender, GameEventArgs* e);

    // After every other module tick of the Queue stage.
    static constexpr int DispatchOrder = 1000;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventPool m_Pool;
};

}  // namespace fw
