#pragma once

#include "platform/framework/events/GameEventArgs.h"

namespace fw {

// A bus handler: an (object, member function) pair or a free function. Two handlers are equal
// when they name the same object and member, or the same function, so Unsubscribe can find
// what Subscribe added.
class EventHandler {
public:
    using FreeFunction = void (*)(const void* sender, const GameEventArgs& e);

    EventHandler() = default;
    EventHandler(FreeFunction fn) : m_Invoke(&CallFree), m_Free(fn) {}

    template <auto Member, typename C>
    static EventHandler Of(C* object) {
        EventHandler h;
        h.m_Invoke = &CallMember<Member, C>;
        h.m_Target = object;
        return h;
    }

    explicit operator bool() const { return m_Invoke != nullptr && (m_Target || m_Free); }
    bool operator==(const EventHandler&) const = default;

    void operator()(const void* sender, const GameEventArgs& e) const { m_Invoke(*this, sender, e); }

private:
    using Invoker = void (*)(const EventHandler&, const void*, const GameEventArgs&);

    static void CallFree(const EventHandler& h, const void* sender, const GameEventArgs& e) { h.m_Free(sender, e); }

    template <auto Member, typename C>
    static void CallMember(const EventHandler& h, const void* sender, const GameEventArgs& e) {
        (static_cast<C*>(h.m_Target)->*Member)(sender, e);
    }

    Invoker m_Invoke = nullptr;
    void* m_Target = nullptr;
    FreeFunction m_Free = nullptr;
};

}  // namespace fw
