/*
 * Narrows a reference to tables, other kinds becoming an empty one, and measures length without
 * running metamethods.
 */
#include "platform/lua/LuaTable.h"

namespace luab {

LuaTable::LuaTable(const LuaRef& ref) : LuaRef(ref.Type() == LUA_TTABLE ? ref : LuaRef()) {}

int LuaTable::Length() const {
    lua_State* L = this->L();
    if (!L) return 0;
    Push(L);
    int n = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    return n;
}

}  // namespace luab
