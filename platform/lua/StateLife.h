#pragma once
#include <lua.hpp>

#include <vector>

namespace luab {

class LuaState;

// Shared by a state and every reference into it, so that a reference outliving the state
// can tell: `L` is null once the state has closed.
struct StateLife {
    lua_State* L = nullptr;
    LuaState* state = nullptr;
    std::vector<int> releaseQueue;
    int liveRefs = 0;
};

}  // namespace luab
