/*
 * Lets Lua walk nested wire data without copying each level. Attach points a slice at a Lua
 * string, unpack reads at the current view through PackFormat, and enter and leave push and pop
 * views over the same bytes. m_Level counts the views in use, so the current one is the entry just
 * below it, and the outermost is never popped. Positions are offsets into m_Data, which stays
 * valid only while the environment table holds the string.
 */
#include "platform/pb/LuaSlice.h"

#include <new>

#include <lua.hpp>

#include "platform/pb/Context.h"
#include "platform/pb/LuaBuffer.h"
#include "platform/pb/PbModules.h"
#include "platform/pb/WireReader.h"

namespace pb {

LuaSlice* LuaSlice::Test(lua_State* L, int idx) { return static_cast<LuaSlice*>(luaL_testudata(L, idx, kMetatable)); }

LuaSlice& LuaSlice::Check(lua_State* L, int idx) { return *static_cast<LuaSlice*>(luaL_checkudata(L, idx, kMetatable)); }

bool LuaSlice::ToBytes(lua_State* L, int idx, std::string_view& out) {
    if (lua_type(L, idx) == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        out = std::string_view(s, len);
        return true;
    }
    if (LuaBuffer* b = LuaBuffer::Test(L, idx)) {
        out = b->bytes;
        return true;
    }
    if (LuaSlice* s = Test(L, idx)) {
        // Gives just the unread part, from pos on, unlike Window: a view of 10 bytes with 4 read
        // yields 6.
        const View& v = s->Current();
        out = s->m_Data ? std::string_view(s->m_Data + v.pos, v.end - v.pos) : std::string_view();
        return true;
    }
    return false;
}

void LuaSlice::Attach(lua_State* L, int idx, int data) {
    LuaSlice& s = Check(L, idx);
    // Emptied first, so that a type error below leaves an empty slice and not one over the old
    // string.
    s.m_Data = nullptr;
    s.m_Level = 1;
    s.m_Views[0] = View{};
    lua_createtable(L, 1, 0);
    if (data != 0) {
        std::string_view bytes;
        if (!ToBytes(L, data, bytes)) luaL_typerror(L, data, "string");
        // Own a copy unless the bytes are a Lua string, which never moves.
        if (lua_type(L, data) == LUA_TSTRING) lua_pushvalue(L, data);
        else lua_pushlstring(L, bytes.data(), bytes.size());
        s.m_Data = lua_tostring(L, -1);
        lua_rawseti(L, -2, 1);
        size_t from = 0, to = 0;
        PackFormat::Range(L, data + 1, bytes.size(), from, to);
        s.m_Views[0] = View{from, to, from};
    }
    // Replacing the environment lets go of the previous string; with no data the new table is
    // empty.
    lua_setfenv(L, idx);
}

int LuaSlice::NewAt(lua_State* L, int first) {
    // Makes room for the two optional range arguments before the userdata is pushed. Without it,
    // slice("abc") would have its own userdata where Attach looks for the start of the range.
    lua_settop(L, first + 2);
    new (lua_newuserdata(L, sizeof(LuaSlice))) LuaSlice();
    luaL_getmetatable(L, kMetatable);
    lua_setmetatable(L, -2);
    Attach(L, lua_gettop(L), lua_isnoneornil(L, first) ? 0 : first);
    return 1;
}

int LuaSlice::LNew(lua_State* L) { return NewAt(L, 1); }

int LuaSlice::LCall(lua_State* L) { return NewAt(L, 2); }

int LuaSlice::LUnpack(lua_State* L) {
    LuaSlice& s = Check(L, 1);
    const char* fmt = luaL_checkstring(L, 2);
    return PackFormat::Unpack(L, Context::Up(L), s.m_Data, s.Current(), fmt, 3);
}

int LuaSlice::LEnter(lua_State* L) {
    LuaSlice& s = Check(L, 1);
    // At kMaxLevels each entry of m_Views is taken, so one more view would be written past the
    // end.
    if (s.m_Level >= kMaxLevels) return luaL_error(L, "slice nesting too deep");
    View& cur = s.Current();
    View inner;
    if (lua_isnoneornil(L, 2)) {
        WireReader r(s.m_Data + cur.pos, cur.end - cur.pos);
        const char* p = nullptr;
        size_t n = 0;
        if (cur.pos >= cur.end || !r.ReadBytes(p, n))
            return luaL_error(L, "no length-delimited value at position %d", static_cast<int>(cur.pos - cur.begin + 1));
        // For the bytes 03 61 62 63 at offset 0, ReadBytes gives n = 3 and the new view covers
        // offsets 1 up to 4. The outer cursor moves to 4, so after leave, reading goes on behind
        // the value.
        inner.begin = inner.pos = static_cast<size_t>(p - s.m_Data);
        inner.end = inner.begin + n;
        cur.pos = inner.end;
    } else {
        size_t from = 0, to = 0;
        PackFormat::Range(L, 2, cur.end - cur.begin, from, to);
        inner.begin = inner.pos = cur.begin + from;
        inner.end = cur.begin + to;
    }
    s.m_Views[s.m_Level++] = inner;
    lua_settop(L, 1);
    return 1;
}

int LuaSlice::LLeave(lua_State* L) {
    LuaSlice& s = Check(L, 1);
    lua_Integer n = luaL_optinteger(L, 2, 1);
    // Clamped while still a lua_Integer, so that a huge count is not cut down by the cast. At
    // level 3, leave(10) removes 2 views; zero or less removes none.
    if (n > s.m_Level - 1) n = s.m_Level - 1;
    if (n > 0) s.m_Level -= static_cast<int>(n);
    lua_settop(L, 1);
    lua_pushinteger(L, s.m_Level);
    return 2;
}

int LuaSlice::LLevel(lua_State* L) {
    lua_pushinteger(L, Check(L, 1).m_Level);
    return 1;
}

int LuaSlice::LReset(lua_State* L) {
    Check(L, 1);
    // Attach pushes an environment table, which would otherwise land in the place of a missing
    // range argument.
    lua_settop(L, 4);
    Attach(L, 1, lua_isnil(L, 2) ? 0 : 2);
    lua_settop(L, 1);
    return 1;
}

int LuaSlice::LDelete(lua_State* L) {
    Check(L, 1);
    lua_settop(L, 1);
    Attach(L, 1, 0);
    return 0;
}

int LuaSlice::LLen(lua_State* L) {
    lua_pushnumber(L, static_cast<double>(Check(L, 1).Window().size()));
    return 1;
}

int LuaSlice::LToHex(lua_State* L) {
    PackFormat::PushRange(L, 2, Check(L, 1).Window(), true);
    return 1;
}

int LuaSlice::LResult(lua_State* L) {
    PackFormat::PushRange(L, 2, Check(L, 1).Window(), false);
    return 1;
}

int LuaSlice::Open(lua_State* L) {
    static const luaL_Reg methods[] = {{"new", LNew},     {"unpack", LUnpack}, {"enter", LEnter},
                                       {"leave", LLeave}, {"level", LLevel},   {"reset", LReset},
                                       {"delete", LDelete}, {"len", LLen},     {"tohex", LToHex},
                                       {"result", LResult}, {nullptr, nullptr}};
    if (luaL_newmetatable(L, kMetatable)) {
        // Set through Context::SetFuncs because LUnpack fetches the context with Context::Up.
        Context::SetFuncs(L, methods);
        lua_pushcfunction(L, LLen);
        lua_setfield(L, -2, "__len");
        lua_pushvalue(L, -1);
        lua_setfield(L, -2, "__index");
    }
    lua_pop(L, 1);
    lua_newtable(L);
    Context::SetFuncs(L, methods);
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, LCall);
    lua_setfield(L, -2, "__call");
    lua_setmetatable(L, -2);
    return 1;
}

}  // namespace pb

extern "C" int luaopen_pb_slice(lua_State* L) {
    pb::LuaSlice::Open(L);
    pb::Context::Publish(L, "pb.slice");
    return 1;
}
