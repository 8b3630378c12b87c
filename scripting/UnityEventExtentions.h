#pragma once
#include <lua.hpp>

#include <optional>
#include <variant>
#include <span>
#include <vector>

#include "platform/engine/ui/events/ControlEventBase.h"
#include "platform/engine/ui/events/EventArg.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"

namespace GameMain::Runtime {

// Listeners on any control event, whatever its arguments. A listener here always takes the
// event's arguments erased (eng::EventArg), so no listener type need be found.
class UnityEventExtentions {
public:
    // The id of the new listener; 0 (logged) for a null event or an empty listener.
    static eng::ListenerId AddListener(eng::ControlEventBase* event, eng::ControlEventBase::ErasedListener listener);
    // False for a null event or an id it does not know.
    static bool RemoveListener(eng::ControlEventBase* event, eng::ListenerId id);
    // The kinds of the arguments the event passes to its listeners, in order; nullopt for a
    // null event.
    static std::optional<std::vector<eng::EventArgKind>> GetInvokeParameterType(const eng::ControlEventBase* event);

    // Calls fn unprotected with `lead`, then the event's arguments in order: a script error
    // throws ScriptError (the control event's dispatcher logs it).
    template <typename... Lead>
    static void CallWith(const luab::LuaFunction& fn, std::span<const eng::EventArg> args, const Lead&... lead) {
        lua_State* L = fn.L();
        if (!L) throw luab::ScriptError("a listener's script function is gone with its state", "");
        int top = lua_gettop(L);
        fn.Push(L);
        (luab::Push(L, lead), ...);
        for (const eng::EventArg& arg : args) std::visit([L](const auto& v) { luab::Push(L, v); }, arg);
        luab::LuaState::From(L).Call(static_cast<int>(sizeof...(Lead) + args.size()), 0);
        lua_settop(L, top);
    }
};

}  // namespace GameMain::Runtime
