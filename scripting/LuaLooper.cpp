/*
 * Turns the three frame callbacks into protected calls of script globals. Each callback hands its
 * global's name, the number of arguments and its times in seconds to Raise, which does nothing
 * without a live script state and leaves the script stack at the height it found.
 */
#include "scripting/LuaLooper.h"

#include "platform/engine/Time.h"
#include "platform/lua/LuaState.h"
#include "scripting/LuaComponent.h"

namespace GameMain::Runtime {

void LuaLooper::FixedUpdate() { Raise("FixedUpdate", 1, eng::Time::ToSeconds(eng::Time::FixedDelta()), 0); }

void LuaLooper::Update() {
    Raise("Update", 2, eng::Time::ToSeconds(eng::Time::GameDelta()), eng::Time::ToSeconds(eng::Time::RealDelta()));
}

void LuaLooper::LateUpdate() { Raise("LateUpdate", 0, 0, 0); }

void LuaLooper::Raise(const char* global, int nargs, double a, double b) {
    if (!m_Life || !m_Life->state) return;
    luab::LuaState& state = *m_Life->state;
    lua_State* L = state.L();
    int top = lua_gettop(L);
    // Handler first, so that the call needs no stack shuffling. Raw: a strict-mode metatable
    // on the globals must not raise outside protection.
    lua_rawgeti(L, LUA_REGISTRYINDEX, state.TracebackRef());
    state.PushName(L, global);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_isfunction(L, -1)) {
        if (nargs >= 1) lua_pushnumber(L, a);
        if (nargs >= 2) lua_pushnumber(L, b);
        // The handler's slot is top + 1: with top = 5 it sits at 6, the function at 7, the
        // arguments above.
        if (lua_pcall(L, nargs, 0, top + 1) != 0) {
            luab::CallResult r;
            state.FailedCall(L, r);
            LuaComponent::LogException(r.message, r.traceback);
        }
    }
    lua_settop(L, top);
}

}  // namespace GameMain::Runtime
