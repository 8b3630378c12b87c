#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/PCallMethod.h"
#include "platform/lua/ScriptError.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace eng {
class Component;
}

namespace GameMain::Runtime {

// The calls of the lists and the carousel into their item scripts, through the script host
// when it exists. A failing call is logged with the component, the module and the function,
// and the caller goes on with its next item.
class ItemScripts {
public:
    // module.func(args...) as a plain function (LuaComponent::CallMethod); its results, or
    // nullopt without a host, without such a function or when it fails.
    template <typename... Args>
    static std::optional<std::vector<luab::LuaRef>> Call(const eng::Component& owner, std::string_view module,
                                                         std::string_view func, const Args&... args) {
        LuaComponent* lua = GameEntry::Lua();
        if (!lua) return std::nullopt;
        try {
            return lua->CallMethod(module, func, args...);
        } catch (const luab::ScriptError& e) {
            Report(owner, module, func, e.what(), e.Traceback());
            return std::nullopt;
        }
    }

    // object:func(args...) on an item's own script object; nothing when it has no such
    // function. `module` names where the object came from, for the log.
    template <typename... Args>
    static void CallOn(const eng::Component& owner, const luab::LuaTable& object, std::string_view module,
                       std::string_view func, const Args&... args) {
        LuaComponent* lua = GameEntry::Lua();
        luab::LuaState* state = lua ? lua->LuaState() : nullptr;
        if (!state || !object.IsValid()) return;
        luab::CallResult result = luab::PCallMethod(*state, object, func, object, args...);
        if (!result.ok) Report(owner, module, func, result.message, result.traceback);
    }

    static bool HostExists() { return GameEntry::Lua() != nullptr; }

private:
    static void Report(const eng::Component& owner, std::string_view module, std::string_view func,
                       std::string_view message, std::string_view traceback);
};

}  // namespace GameMain::Runtime
