#include "platform/lua/Convert.h"

#include <cstdlib>

namespace luab {

void RaiseTypeError(lua_State* L, int index, const std::string& expected) {
    std::string got = lua_isnone(L, index) ? "no value" : LuaState::TypeNameAt(L, index);
    std::string message = expected + " expected, got " + got;
    luaL_argerror(L, index, message.c_str());
    std::abort();  // luaL_argerror does not return
}

}  // namespace luab
