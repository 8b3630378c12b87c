/*
 * Keeps handler lists by event id and passes pooled events to them, at once or from a queue
 * emptied by Dispatch. Both paths meet in Deliver, which counts its nesting in m_Depth. While that
 * count is above zero the lists may grow but not shrink: a removal blanks its entry, and the
 * outermost delivery closes the gaps. An accepted event is released here, so whoever fired it
 * gives it up.
 */
#include "platform/framework/EventPool.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"

namespace fw {

EventPool::~EventPool() { Clear(); }

int EventPool::Count(int id) const {
    auto it = m_Slots.find(id);
    if (it == m_Slots.end()) return 0;
    return static_cast<int>(std::count_if(it->second.handlers.begin(), it->second.handlers.end(),
                                          [](const EventHandler& h) { return static_cast<bool>(h); }));
}

bool EventPool::Check(int id, const EventHandler& handler) const {
    auto it = m_Slots.find(id);
    // An empty handler would otherwise match the blanks left by removals during a delivery.
    if (it == m_Slots.end() || !handler) return false;
    const auto& handlers = it->second.handlers;
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

void EventPool::Subscribe(int id, const EventHandler& handler) {
    if (!handler) {
        Log::Error("An empty event handler is not subscribed.");
        return;
    }
    if (Check(id, handler)) {
        Log::Error("Event '{0}' has this handler already.", id);
        return;
    }
    m_Slots[id].handlers.push_back(handler);
}

void EventPool::Unsubscribe(int id, const EventHandler& handler) {
    auto it = m_Slots.find(id);
    if (handler && it != m_Slots.end()) {
        auto& slot = it->second;
        auto at = std::find(slot.handlers.begin(), slot.handlers.end(), handler);
        if (at != slot.handlers.end()) {
            if (m_Depth > 0) {
                // A delivery may be walking this list: leave a hole and close it afterwards.
                *at = EventHandler{};
                // The flag lists an id once, however many of its handlers go.
                if (!slot.holes) {
                    slot.holes = true;
                    m_SlotsWithHoles.push_back(id);
                }
            } else {
                slot.handlers.erase(at);
            }
            return;
        }
    }
    Log::Error("Event '{0}' has no such handler to unsubscribe.", id);
}

// A refused event is not released: it stays with the caller.
bool EventPool::Accepts(const GameEventArgs* e) const {
    if (!e) {
        Log::Error("A null event is not fired.");
        return false;
    }
    if (!RecordPool::IsInUse(e)) {
        Log::Error("Event '{0}' must come from the record pool.", e->Id());
        return false;
    }
    return true;
}

void EventPool::Fire(const void* sender, GameEventArgs* e) {
    if (!Accepts(e)) return;
    // Only the pointers are queued, so a sender that handlers read must live until the dispatch.
    m_Queue.push_back({sender, e});
}

void EventPool::FireNow(const void* sender, GameEventArgs* e) {
    if (!Accepts(e)) return;
    Deliver(sender, *e);
    RecordPool::Release(e);
}

void EventPool::Dispatch() {
    if (m_Dispatching || m_Queue.empty()) return;
    m_Dispatching = true;
    // Handlers fire into the emptied m_Queue, so the vector walked here does not change under the
    // loop, and both buffers keep their capacity for later frames.
    m_Delivering.swap(m_Queue);
    for (const Queued& q : m_Delivering) {
        Deliver(q.sender, *q.e);
        RecordPool::Release(q.e);
    }
    m_Delivering.clear();
    m_Dispatching = false;
}

void EventPool::Deliver(const void* sender, GameEventArgs& e) {
    auto it = m_Slots.find(e.Id());
    if (it == m_Slots.end()) return;
    // Slots are never erased and the map's nodes are stable, so the reference survives
    // handlers that subscribe to other ids.
    Slot& slot = it->second;
    // Handlers added during this delivery wait for the next event.
    const size_t count = slot.handlers.size();
    ++m_Depth;
    for (size_t i = 0; i < count; ++i) {
        // Copied, because a handler subscribing to this same id can reallocate the vector. With
        // [A, B, C], if A unsubscribes B the list becomes [A, empty, C]: index 1 is skipped and C
        // still runs.
        EventHandler handler = slot.handlers[i];
        if (!handler) continue;
        eng::Dispatch(eng::DispatchContext(nullptr, "event handler"), [&] { handler(sender, e); });
    }
    // A FireNow inside a handler gets here at depth 1 and leaves the blanks alone, since closing
    // them would shift the indexes of the outer loop.
    if (--m_Depth == 0 && !m_SlotsWithHoles.empty()) CloseHoles();
}

void EventPool::CloseHoles() {
    for (int id : m_SlotsWithHoles) {
        auto it = m_Slots.find(id);
        if (it == m_Slots.end()) continue;
        std::erase_if(it->second.handlers, [](const EventHandler& h) { return !h; });
        it->second.holes = false;
    }
    m_SlotsWithHoles.clear();
}

void EventPool::Clear() {
    // Blanked and not erased during a delivery, whose loop holds a reference to its slot. Events a
    // running Dispatch has already taken are released by that Dispatch.
    if (m_Depth > 0) {
        for (auto& [id, slot] : m_Slots) {
            std::fill(slot.handlers.begin(), slot.handlers.end(), EventHandler{});
            if (!slot.holes) {
                slot.holes = true;
                m_SlotsWithHoles.push_back(id);
            }
        }
    } else {
        m_Slots.clear();
        m_SlotsWithHoles.clear();
    }
    std::vector<Queued> queued;
    queued.swap(m_Queue);
    for (const Queued& q : queued) RecordPool::Release(q.e);
}

}  // namespace fw
