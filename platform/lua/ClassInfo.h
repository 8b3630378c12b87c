#pragma once
#include <lua.hpp>

#include <optional>
#include <string>
#include <typeindex>

namespace eng {
class Object;
}

namespace luab {

class LuaState;

// What the binding knows of one registered class or static library. Lives as long as its
// state; userdata point at it.
struct ClassInfo {
    std::string name;  // as scripts see it, e.g. "GameMain.Runtime.UGuiForm"
    std::type_index type;
    std::optional<std::type_index> baseType;
    // Converts a pointer to this class into a pointer to `baseType`.
    void* (*toBase)(void*) = nullptr;
    // Engine classes: the object as this class, or null when it is not one.
    void* (*fromObject)(eng::Object*) = nullptr;
    bool engine = false;
    bool staticLibrary = false;
    LuaState* state = nullptr;
    // Registry slots: class table, instance metatable, instance and static properties.
    int table = LUA_NOREF;
    int metatable = LUA_NOREF;
    int getters = LUA_NOREF;
    int setters = LUA_NOREF;
    int staticGetters = LUA_NOREF;
    int staticSetters = LUA_NOREF;

    explicit ClassInfo(std::type_index t) : type(t) {}
    // The registered base, looked up now so that a base may be registered after this class.
    const ClassInfo* Base() const;

private:
    mutable const ClassInfo* m_Base = nullptr;
};

}  // namespace luab
