#pragma once
#include <cstdlib>
#include <cstdio>

#include <lua.hpp>

#include "platform/pb/PbModules.h"

// A Lua state with the pb modules opened and `chunk` run; the chunk returns the function
// that each fuzz input is handed to (as a string). Any Lua error here aborts the run.
inline lua_State* NewFuzzState(const char* chunk) {
    lua_State* L = luaL_newstate();
    if (!L) std::abort();
    luaL_openlibs(L);
    luaopen_pb(L);
    luaopen_pb_buffer(L);
    luaopen_pb_slice(L);
    lua_settop(L, 0);
    if (luaL_loadstring(L, chunk) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        std::fprintf(stderr, "fuzz setup failed: %s\n", lua_tostring(L, -1));
        std::abort();
    }
    lua_setglobal(L, "fuzz_one");
    return L;
}

inline void RunFuzzInput(lua_State* L, const unsigned char* data, size_t size) {
    lua_getglobal(L, "fuzz_one");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    // The function catches script errors itself; an error escaping it is a fault.
    if (lua_pcall(L, 1, 0, 0) != 0) {
        std::fprintf(stderr, "unexpected error: %s\n", lua_tostring(L, -1));
        std::abort();
    }
    lua_settop(L, 0);
}
