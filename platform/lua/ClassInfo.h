#pragma once
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/lua/NativeFunction.h"

namespace eng {
class Object;
}

namespace luab {

class ClassRegistry;

// What the binding knows of one registered class or static library. Lives as long as its
// registry (that is, its state); userdata point at it.
struct ClassInfo {
    std::string name;  // as scripts see it, e.g. "GameMain.Runtime.UGuiForm"
    std::type_index type;
    std::optional<std::type_index> baseType;
    // Converts a pointer to this class into a pointer to `baseType`.
    void* (*toBase)(void*) = nullptr;
    // Engine classes: the object as this class, or null when it is not one.
    void* (*fromObject)(eng::Object*) = nullptr;
    bool engine = false;
    ClassRegistry* registry = nullptr;
    // Registry slots: class table, instance metatable, instance and static properties
    // (name -> light userdata of an Overload in `accessors`).
    int table = LUA_NOREF;
    int metatable = LUA_NOREF;
    int getters = LUA_NOREF;
    int setters = LUA_NOREF;
    int staticGetters = LUA_NOREF;
    int staticSetters = LUA_NOREF;
    // The constants (name -> value), kept out of `table` so that assigning one raises.
    int constants = LUA_NOREF;
    std::vector<std::unique_ptr<Overload>> accessors;
    // What instances see, flattened over the class and its bases so that a lookup is one
    // probe: `members` maps a name to the table that holds it (methods, constants)
    // or to a getter; `memberSetters` to a setter. Rebuilt on first use after any
    // registration (`membersGeneration` behind the state's), since a base may come later.
    int members = LUA_NOREF;
    int memberSetters = LUA_NOREF;
    uint64_t membersGeneration = 0;

    explicit ClassInfo(std::type_index t) : type(t) {}
    // The registered base, looked up now so that a base may be registered after this class.
    const ClassInfo* Base() const;

private:
    mutable const ClassInfo* m_Base = nullptr;
};

}  // namespace luab
