#pragma once
#include <string>

struct lua_State;

namespace pb {

// The pb.buffer userdata: a growable byte string that pack and encode append to.
class LuaBuffer {
public:
    static constexpr const char* kMetatable = "pb.Buffer";

    static int Open(lua_State* L);
    static LuaBuffer* Test(lua_State* L, int idx);
    static LuaBuffer& Check(lua_State* L, int idx);
    // Pushes a new buffer holding the strings and buffers at `first` .. top.
    static LuaBuffer& New(lua_State* L, int first);

    std::string bytes;

private:
    static int LNew(lua_State* L);
    static int LCall(lua_State* L);
    static int LPack(lua_State* L);
    static int LReset(lua_State* L);
    static int LResult(lua_State* L);
    static int LToHex(lua_State* L);
    static int LDelete(lua_State* L);
    static int LLen(lua_State* L);
    static int LToString(lua_State* L);
    static int LCollect(lua_State* L);
    void Append(lua_State* L, int first, int last);
};

}  // namespace pb
