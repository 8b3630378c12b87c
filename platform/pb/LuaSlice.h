#pragma once
#include <cstddef>
#include <string_view>

#include "platform/pb/PackFormat.h"

struct lua_State;

namespace pb {

// The pb.slice userdata: a read cursor over a string with a stack of nested views.
// The string is kept alive in the userdata's environment table.
class LuaSlice {
public:
    static constexpr const char* kMetatable = "pb.Slice";
    static constexpr int kMaxLevels = 64;

    static int Open(lua_State* L);
    static LuaSlice* Test(lua_State* L, int idx);
    // The bytes of a string, a buffer or a slice's current view; false for anything else.
    static bool ToBytes(lua_State* L, int idx, std::string_view& out);

private:
    static LuaSlice& Check(lua_State* L, int idx);
    static int LNew(lua_State* L);
    static int LCall(lua_State* L);
    static int LUnpack(lua_State* L);
    static int LEnter(lua_State* L);
    static int LLeave(lua_State* L);
    static int LLevel(lua_State* L);
    static int LReset(lua_State* L);
    static int LDelete(lua_State* L);
    static int LLen(lua_State* L);
    static int LToHex(lua_State* L);
    static int LResult(lua_State* L);
    static int NewAt(lua_State* L, int first);
    // Points the slice (at idx) at the string or buffer at `data` (none when 0), range from data + 1.
    static void Attach(lua_State* L, int idx, int data);

    View& Current() { return m_Views[m_Level - 1]; }
    // The current view's bytes from its beginning, whatever has been read of them.
    std::string_view Window() {
        const View& v = Current();
        return m_Data ? std::string_view(m_Data + v.begin, v.end - v.begin) : std::string_view();
    }

    const char* m_Data = nullptr;
    int m_Level = 1;
    View m_Views[kMaxLevels];
};

}  // namespace pb
