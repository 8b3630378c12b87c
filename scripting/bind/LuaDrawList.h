#pragma once
#include <lua.hpp>

#include "hexmap/RandomMapDrawList.h"

namespace GameMain::Runtime {

// A script array of cell tables ("posx", "posy", "gridType", "showFog", "sprite") as the
// map's drawing reads it. Reads are raw, so no script code runs and nothing can raise: an
// element that is not a table is no cell description; a missing or non-number "posx" or
// "posy" names no cell; the other fields read as 0 unless they are numbers.
class LuaDrawList final : public RandomMapDrawList {
public:
    // The list at `index` of L's stack, which must stay there while the adapter lives; a
    // value that is not a table reads as an empty list.
    LuaDrawList(lua_State* L, int index);
    LuaDrawList(const LuaDrawList&) = delete;
    LuaDrawList& operator=(const LuaDrawList&) = delete;

    int Count() const override { return m_Count; }
    bool Read(int i, Cell& cell) const override;

private:
    lua_State* m_L = nullptr;
    int m_Index = 0;
    int m_Count = 0;
};

}  // namespace GameMain::Runtime
