/*
 * Lets the map's drawing read a Lua array of cells straight from the stack, without copying the
 * list first. The constructor fixes position and length once; Read then fetches one element, takes
 * its five fields and leaves the stack as it found it.
 */
#include "scripting/bind/LuaDrawList.h"

#include <cmath>
#include <limits>

#include "platform/lua/LuaState.h"

namespace GameMain::Runtime {

namespace {

// The field on top of the stack is popped.
float PopCoordinate(lua_State* L) {
    // The type test keeps out numeric strings, which lua_tonumber would convert. NaN compares
    // equal to no coordinate.
    float v = lua_type(L, -1) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, -1)) : std::numeric_limits<float>::quiet_NaN();
    lua_pop(L, 1);
    return v;
}

int32_t PopWhole(lua_State* L) {
    double v = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    // The negated test also catches NaN and keeps the cast in range: 3.9 gives 3, 1e10 gives 0.
    if (!(std::fabs(v) < 2147483648.0)) return 0;
    return static_cast<int32_t>(v);
}

}  // namespace

// An absolute index stays right while Read pushes values on top.
LuaDrawList::LuaDrawList(lua_State* L, int index) : m_L(L), m_Index(luab::LuaState::AbsIndex(L, index)) {
    m_Count = lua_istable(L, m_Index) ? static_cast<int>(lua_objlen(L, m_Index)) : 0;
}

bool LuaDrawList::Read(int i, Cell& cell) const {
    if (i < 0 || i >= m_Count) return false;
    lua_State* L = m_L;
    lua_rawgeti(L, m_Index, i + 1);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    const int element = lua_gettop(L);
    auto field = [&](const char* name) {
        lua_pushstring(L, name);
        lua_rawget(L, element);
    };
    field("posx");
    cell.posx = PopCoordinate(L);
    field("posy");
    cell.posy = PopCoordinate(L);
    field("gridType");
    cell.gridType = PopWhole(L);
    field("showFog");
    cell.showFog = PopWhole(L);
    field("sprite");
    cell.sprite = PopWhole(L);
    lua_pop(L, 1);
    return true;
}

}  // namespace GameMain::Runtime
