/*
 * Moves values from the stack into registry slots and compares them there, while a dying slot only
 * queues its number for the state to free.
 */
#include "platform/lua/LuaRef.h"

#include "platform/lua/LuaState.h"

namespace luab {

LuaRef::Slot::Slot(std::shared_ptr<StateLife> l, int r) : life(std::move(l)), ref(r) { ++life->liveRefs; }

LuaRef::Slot::~Slot() {
    --life->liveRefs;
    // Never touches the state here: the slot may die inside a script call or after close.
    if (life->L) life->releaseQueue.push_back(ref);
}

LuaRef LuaRef::FromStack(lua_State* L, int index) {
    LuaRef r;
    int type = lua_type(L, index);
    if (type == LUA_TNIL || type == LUA_TNONE) return r;
    // luaL_ref pops what it stores, so it is given a copy and the caller's stack stays as it was.
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    r.m_Slot = std::make_shared<Slot>(LuaState::From(L).Life(), ref);
    r.m_Life = r.m_Slot->life.get();
    r.m_Ref = ref;
    r.m_Type = type;
    return r;
}

bool LuaRef::RawEquals(const LuaRef& other) const {
    // Two empty or dead references are equal; one of them never equals a live one.
    if (!IsValid() || !other.IsValid()) return !IsValid() && !other.IsValid();
    if (m_Slot == other.m_Slot) return true;
    lua_State* L = m_Life->L;
    Push(L);
    other.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

}  // namespace luab
