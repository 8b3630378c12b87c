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
    if (lua_isnoneornil(L, index)) return r;
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    r.m_Slot = std::make_shared<Slot>(LuaState::From(L).Life(), ref);
    return r;
}

bool LuaRef::IsValid() const { return m_Slot && m_Slot->life->L; }

int LuaRef::Type() const {
    if (!IsValid()) return LUA_TNIL;
    lua_State* L = m_Slot->life->L;
    Push(L);
    int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

void LuaRef::Push(lua_State* L) const {
    if (IsValid())
        lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    else
        lua_pushnil(L);
}

bool LuaRef::RawEquals(const LuaRef& other) const {
    if (!IsValid() || !other.IsValid()) return !IsValid() && !other.IsValid();
    if (m_Slot == other.m_Slot) return true;
    lua_State* L = m_Slot->life->L;
    Push(L);
    other.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

LuaState* LuaRef::State() const { return IsValid() ? m_Slot->life->state : nullptr; }

}  // namespace luab
