#pragma once
#include <lua.hpp>

#include <string_view>

#include "platform/lua/CallResult.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

namespace luab {

namespace detail {
// The error on top of the stack handed to `failed`, the stack left at `settle` (as lua_settop
// takes it). Out of line, so that the calls stay small.
template <typename Failed>
[[gnu::noinline, gnu::cold]] void Fail(LuaState& state, lua_State* L, int settle, Failed& failed) {
    CallResult result;
    result.ran = true;
    state.FailedCall(L, result);
    lua_settop(L, settle);
    failed(result);
}

// lua_pcall of the function beneath `nargs` arguments with the handler at `handler`; false
// after a failure, handed on as Fail does.
template <typename Failed>
bool PCallOr(LuaState& state, lua_State* L, int nargs, int nresults, int handler, int settle, Failed& failed) {
    if (lua_pcall(L, nargs, nresults, handler) == 0) return true;
    Fail(state, L, settle, failed);
    return false;
}
}  // namespace detail

// Protected call of table[name](args...), results dropped; the one call by name behind
// PCallMethod and the script host's SafeCall. The table is only where the function is looked
// up: a method-style function gets it when it is among the arguments. The lookup runs
// protected, so metatables work. A value that is neither table nor userdata, or a field that
// is not a function, is nothing to call. A failure is handed to `failed` as a CallResult.
// Returns whether a function ran; the stack is left as it was.
template <typename Failed, typename... Args>
bool PCallMethodOr(LuaState& state, const LuaRef& table, std::string_view name, Failed&& failed, const Args&... args) {
    lua_State* L = state.L();
    const int type = table.Type();
    if (!L || (type != LUA_TTABLE && type != LUA_TUSERDATA)) return false;
    constexpr int kArgs = static_cast<int>(sizeof...(Args));
    // In a run of this name the handler and the name are on the stack already.
    if (const int handler = type == LUA_TTABLE ? state.MethodRunHandler(L, name) : 0) {
        table.Push(L);
        const int below = state.PushRunMethod(L);
        if (below == 0) return false;
        if (below > 0) {
            (luab::Push(L, args), ...);
            if (detail::PCallOr(state, L, kArgs, 0, handler, -below - 2, failed)) lua_pop(L, below);
            return true;
        }
    }
    const int top = lua_gettop(L);
    // Handler first, so that the call needs no stack shuffling.
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.TracebackRef());
    table.Push(L);
    const int found = state.PushMethod(L, top + 2, type, name);
    bool ran = false;
    if (found != 0) {
        (luab::Push(L, args), ...);
        // Looked up inside the call (found == 2), the result tells whether a function ran.
        if (!detail::PCallOr(state, L, found == 1 ? kArgs : kArgs + 2, found == 1 ? 0 : 1, top + 1, top, failed))
            return true;
        ran = found == 1 || LuaState::LookupCalled(L, -1);
    }
    lua_settop(L, top);
    return ran;
}

// The same, the outcome returned.
template <typename... Args>
CallResult PCallMethod(LuaState& state, const LuaRef& table, std::string_view name, const Args&... args) {
    CallResult result;
    result.ran = PCallMethodOr(state, table, name, [&result](CallResult& failure) { result = std::move(failure); }, args...);
    return result;
}

}  // namespace luab
