/*
 * Connects script functions to control events and keeps an entry for each connection.
 * AddEventListener ends in Attach, which stores the entry; the removing methods first take entries
 * out of the list and then pass them to Unhook, the one place that removes a listener from its
 * event.
 */
#include "scripting/LuaEventListeners.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/LogChannel.h"
#include "platform/engine/EngineLog.h"
#include "platform/framework/Log.h"
#include "scripting/UnityEventExtentions.h"

namespace GameMain::Runtime {

void LuaEventListeners::AddEventListener(eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    std::optional<std::vector<eng::EventArgKind>> types = UnityEventExtentions::GetInvokeParameterType(event);
    if (!types || !fn.IsValid()) {
        fw::Log::Warning("AddEventListener needs a control event and a function; nothing is attached.");
        return;
    }
    // Nine arguments still pass; ten are refused.
    if (types->size() > MaxArguments) {
        eng::EngineLog::Channel().Write(base::LogLevel::Debug, "LuaFunction 不存在 call 参数个数为:" + std::to_string(types->size()));
        return;
    }
    // The listener captures its own copy of fn, so the function stays referenced until the event
    // drops the listener too.
    Attach(*event, fn, [fn](std::span<const eng::EventArg> args) { UnityEventExtentions::CallWith(fn, args); });
}

void LuaEventListeners::RemoveEventListener(const eng::ControlEventBase* event, const luab::LuaFunction& fn) {
    // This looks across all events: a function bound only to another event counts as known, and
    // the call then removes nothing without logging.
    bool known = std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.fn.RawEquals(fn); });
    if (!known) {
        fw::Log::Error("无此luafunction事件绑定");
        return;
    }
    // Entries are moved out first and unhooked after the erase, so the list is already settled if
    // unhooking leads back into this object.
    std::vector<Entry> gone;
    std::erase_if(m_Entries, [&](Entry& e) {
        if (e.event != event || !e.fn.RawEquals(fn)) return false;
        gone.push_back(std::move(e));
        return true;
    });
    for (const Entry& e : gone) Unhook(e);
}

LuaEventListeners::Handle LuaEventListeners::Attach(eng::ControlEventBase& event, const luab::LuaFunction& fn,
                                                    eng::ControlEventBase::ErasedListener listener) {
    eng::ListenerId id = UnityEventExtentions::AddListener(&event, std::move(listener));
    // Leaving before the counter moves keeps 0 free as the failure value; the first real handle is
    // 1.
    if (id == 0) return 0;
    Entry entry{++m_NextHandle, &event, eng::Ref<eng::Object>(const_cast<eng::Object*>(event.Owner())), id, fn};
    m_Entries.push_back(std::move(entry));
    return m_NextHandle;
}

bool LuaEventListeners::Detach(Handle handle) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.handle == handle; });
    if (it == m_Entries.end()) return false;
    Entry entry = std::move(*it);
    m_Entries.erase(it);
    Unhook(entry);
    return true;
}

void LuaEventListeners::DetachAll() {
    std::vector<Entry> all = std::exchange(m_Entries, {});
    for (const Entry& e : all) Unhook(e);
}

void LuaEventListeners::Unhook(const Entry& entry) {
    // A destroyed control took its listeners with it.
    if (entry.control.IsSet() && entry.control.IsNull()) return;
    // Reached only if the control still exists or the event has none; otherwise the event pointer
    // could dangle.
    UnityEventExtentions::RemoveListener(entry.event, entry.id);
}

}  // namespace GameMain::Runtime
