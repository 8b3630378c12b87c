#pragma once
#include <lua.hpp>

#include <string_view>

#include "platform/lua/CallResult.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

namespace luab {

// Protected call of table[name](args...), results dropped. The lookup itself runs
// protected, so metatables work. A value that is neither table nor userdata, or a field
// that is not a function, gives ran = false and no error.
template <typename... Args>
CallResult PCallMethod(LuaState& state, const LuaRef& table, std::string_view name, const Args&... args) {
    CallResult result;
    lua_State* L = state.L();
    if (!L) return result;
    int top = lua_gettop(L);
    // Handler first, so that the call needs no stack shuffling.
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.TracebackRef());
    table.Push(L);
    if (state.PushMethod(top + 2, name, result) == 1) {
        lua_replace(L, top + 2);
        (luab::Push(L, args), ...);
        result.ran = true;
        if (lua_pcall(L, static_cast<int>(sizeof...(Args)), 0, top + 1) != 0) state.FailedCall(L, result);
    }
    lua_settop(L, top);
    return result;
}

}  // namespace luab
