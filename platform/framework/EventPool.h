#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/framework/EventHandler.h"
#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// Handlers per event id and the queue of fired events. Events come from RecordPool; the pool
// takes them back once delivered.
class EventPool {
public:
    EventPool() = default;
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;
    ~EventPool();

    int Count(int id) const;
    bool Check(int id, const EventHandler& handler) const;
    // A duplicate subscribe or an unsubscribe of an absent handler is logged and ignored.
    void Subscribe(int id, const EventHandler& handler);
    void Unsubscribe(int id, const EventHandler& handler);

    // Queued until the next Dispatch.
    void Fire(const void* sender, GameEventArgs* e);
    // Delivered before returning.
    void FireNow(const void* sender, GameEventArgs* e);
    // Delivers the events queued when it starts; those fired meanwhile wait for the next one.
    void Dispatch();

    size_t QueuedCount() const { return m_Queue.size(); }
    // Drops every handler and releases the queued events undelivered.
    void Clear();

private:
    struct Queued {
        const void* sender;
        GameEventArgs* e;
    };
    struct Slot {
        std::vector<EventHandler> handlers;
        bool holes = false;
    };

    bool Accepts(const GameEventArgs* e) const;
    void Deliver(const void* sender, GameEventArgs& e);
    void CloseHoles();

    std::unordered_map<int, Slot> m_Slots;
    std::vector<Queued> m_Queue;
    std::vector<Queued> m_Delivering;
    std::vector<int> m_SlotsWithHoles;
    int m_Depth = 0;
    bool m_Dispatching = false;
};

}  // namespace fw
