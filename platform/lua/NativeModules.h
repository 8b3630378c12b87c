#pragma once
#include <lua.hpp>

// Openers of Debian's static Lua libraries (lua-cjson, LuaSocket); their headers do not
// declare them.
extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}
