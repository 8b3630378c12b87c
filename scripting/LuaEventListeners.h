#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/lua/LuaFunction.h"

namespace GameMain::Runtime {

// The listeners one owner (a script-driven form, widget or entity) attached to control events
// for script functions. Each is kept with its event and the id the event gave it, so the owner
// detaches only its own listeners, never another's on the same control; a function is
// released once its listeners are detached. A control destroyed meanwhile needs no detaching.
// An event without an owning object (Owner() null) must outlive this record.
class LuaEventListeners {
public:
    using Handle = uint64_t;

    LuaEventListeners() = default;
    LuaEventListeners(const LuaEventListeners&) = delete;
    LuaEventListeners& operator=(const LuaEventListeners&) = delete;
    ~LuaEventListeners() { DetachAll(); }

    // A listener of the event that calls fn with the event's arguments. Nothing is attached
    // for a null event or function, or for an event of more arguments than a listener takes
    // (logged "LuaFunction 不存在 call 参数个数为:" with the count).
    void AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn);
    // Detaches fn's listeners of that event; its listeners of other events stay. A function
    // with no listener at all is logged ("无此luafunction事件绑定").
    void RemoveEventListener(const eng::ControlEventBase* event, const luab::LuaFunction& fn);

    // Attaches `listener` on behalf of fn and keeps it; 0 (nothing kept) when it could not.
    Handle Attach(eng::ControlEventBase& event, const luab::LuaFunction& fn, eng::ControlEventBase::ErasedListener listener);
    // Detaches one kept listener and releases its function; false for an unknown handle.
    bool Detach(Handle handle);
    // Detaches every kept listener whose control still exists and releases every function.
    void DetachAll();
    int Count() const { return static_cast<int>(m_Entries.size()); }

    // Most arguments a listener passes on.
    static constexpr size_t MaxArguments = 9;

private:
    struct Entry {
        Handle handle;
        eng::ControlEventBase* event;
        eng::Ref<eng::Object> control;  // the event's owner; unset for an event without one
        eng::ListenerId id;
        luab::LuaFunction fn;
    };
    static void Unhook(const Entry& entry);

    std::vector<Entry> m_Entries;
    Handle m_NextHandle = 0;
};

}  // namespace GameMain::Runtime
