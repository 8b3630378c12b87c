/*
 * Exposes a std::string to Lua as a growable byte buffer. New builds the string inside a userdata
 * and Append fills it from strings and other buffers; pack and reset change it in place and return
 * the buffer itself, so calls can be chained. Packing, ranges and hex output go through
 * PackFormat. The string lives until LCollect destroys it, so New attaches the metatable before
 * Append can raise an error.
 */
#include "platform/pb/LuaBuffer.h"

#include <new>

#include <lua.hpp>

#include "platform/pb/Context.h"
#include "platform/pb/PackFormat.h"
#include "platform/pb/PbModules.h"

namespace pb {

LuaBuffer* LuaBuffer::Test(lua_State* L, int idx) { return static_cast<LuaBuffer*>(luaL_testudata(L, idx, kMetatable)); }

LuaBuffer& LuaBuffer::Check(lua_State* L, int idx) { return *static_cast<LuaBuffer*>(luaL_checkudata(L, idx, kMetatable)); }

void LuaBuffer::Append(lua_State* L, int first, int last) {
    for (int i = first; i <= last; ++i) {
        if (LuaBuffer* other = Test(L, i)) {
            bytes += other->bytes;
        } else {
            size_t len = 0;
            const char* s = luaL_checklstring(L, i, &len);
            bytes.append(s, len);
        }
    }
}

LuaBuffer& LuaBuffer::New(lua_State* L, int first) {
    // The top is read before the userdata is pushed; otherwise the new buffer would count as one
    // of its own arguments.
    int last = lua_gettop(L);
    LuaBuffer* b = new (lua_newuserdata(L, sizeof(LuaBuffer))) LuaBuffer();
    luaL_getmetatable(L, kMetatable);
    lua_setmetatable(L, -2);
    b->Append(L, first, last);
    return *b;
}

int LuaBuffer::LNew(lua_State* L) {
    New(L, 1);
    return 1;
}

int LuaBuffer::LCall(lua_State* L) {
    // Through __call the module table is argument 1, so the contents start at 2.
    New(L, 2);
    return 1;
}

int LuaBuffer::LPack(lua_State* L) {
    LuaBuffer& b = Check(L, 1);
    PackFormat::Pack(L, b.bytes, luaL_checkstring(L, 2), 3);
    lua_settop(L, 1);
    return 1;
}

int LuaBuffer::LReset(lua_State* L) {
    LuaBuffer& b = Check(L, 1);
    // Cleared before appending, so passing a buffer to its own reset adds nothing.
    b.bytes.clear();
    b.Append(L, 2, lua_gettop(L));
    lua_settop(L, 1);
    return 1;
}

int LuaBuffer::LResult(lua_State* L) {
    PackFormat::PushRange(L, 2, Check(L, 1).bytes, false);
    return 1;
}

int LuaBuffer::LToHex(lua_State* L) {
    PackFormat::PushRange(L, 2, Check(L, 1).bytes, true);
    return 1;
}

int LuaBuffer::LDelete(lua_State* L) {
    // Swapping with an empty string gives the storage back, which clear() need not do; the buffer
    // stays usable.
    std::string().swap(Check(L, 1).bytes);
    return 0;
}

int LuaBuffer::LLen(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(Check(L, 1).bytes.size()));
    return 1;
}

int LuaBuffer::LToString(lua_State* L) {
    LuaBuffer& b = Check(L, 1);
    lua_pushlstring(L, b.bytes.data(), b.bytes.size());
    return 1;
}

int LuaBuffer::LCollect(lua_State* L) {
    // Ends the string that New built with placement new, since Lua frees only the userdata block.
    Check(L, 1).~LuaBuffer();
    return 0;
}

int LuaBuffer::Open(lua_State* L) {
    static const luaL_Reg methods[] = {{"new", LNew},       {"pack", LPack},     {"reset", LReset},
                                       {"result", LResult}, {"tohex", LToHex},   {"delete", LDelete},
                                       {"len", LLen},       {"tostring", LToString}, {nullptr, nullptr}};
    // A metatable already in the registry is left as it is; either way one is pushed here and
    // popped below.
    if (luaL_newmetatable(L, kMetatable)) {
        luaL_setfuncs(L, methods, 0);
        lua_pushcfunction(L, LLen);
        lua_setfield(L, -2, "__len");
        lua_pushcfunction(L, LToString);
        lua_setfield(L, -2, "__tostring");
        lua_pushcfunction(L, LCollect);
        lua_setfield(L, -2, "__gc");
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
    }
    lua_pop(L, 1);
    lua_newtable(L);
    luaL_setfuncs(L, methods, 0);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, LCall);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    return 1;
}

}  // namespace pb

extern "C" int luaopen_pb_buffer(lua_State* L) {
    pb::LuaBuffer::Open(L);
    pb::Context::Publish(L, "pb.buffer");
    return 1;
}
