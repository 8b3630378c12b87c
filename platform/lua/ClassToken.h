#pragma once
#include <lua.hpp>

#include <string>

#include "platform/engine/Object.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"

namespace luab {

// A registered class as a parameter: scripts pass its class table (Engine.UI.Button), which
// stands for the type. Pushing one pushes the class table.
struct ClassToken {
    const ClassInfo* cls = nullptr;

    // Whether the object is an instance of the class (of it or of a class derived from it).
    bool IsInstance(eng::Object* object) const { return cls && cls->engine && object && cls->fromObject(object); }
};

template <>
struct Convert<ClassToken> {
    static void Push(lua_State* L, const ClassToken& v) {
        if (v.cls)
            lua_rawgeti(L, LUA_REGISTRYINDEX, v.cls->table);
        else
            lua_pushnil(L);
    }
    static bool Is(lua_State* L, int i) { return LuaState::From(L).ClassAt(L, i) != nullptr; }
    static ClassToken To(lua_State* L, int i) { return {LuaState::From(L).ClassAt(L, i)}; }
    static std::string Name(lua_State*) { return "class table"; }
};

}  // namespace luab
