#pragma once
#include <lua.hpp>

#include <cstddef>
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
    // The functions and nested tables, kept out of `table` (which reads them through its
    // metatable) so that a script replacing one goes through __newindex and instances see it.
    int entries = LUA_NOREF;
    // The constants (name -> value), kept out of `table` so that assigning one raises.
    int constants = LUA_NOREF;
    std::vector<std::unique_ptr<Overload>> accessors;
    // What instances see, flattened over the class and its bases so that a lookup is one
    // probe of `memberSlots` by the key's interned characters: a name maps to its getter or
    // to its value (a method, constant or nested table, as a registry slot), and to its
    // setter. Rebuilt on first use after any registration or replacement
    // (`membersGeneration` behind the state's), since a base may come later. `members`
    // holds the names, so that no key in the slots is collected and its address reused.
    struct Member {
        const char* key = nullptr;
        const Overload* getter = nullptr;
        const Overload* setter = nullptr;
        int value = LUA_NOREF;
    };
    mutable std::vector<Member> memberSlots;  // open addressing, a power of two, at most half full
    mutable int members = LUA_NOREF;
    mutable uint64_t membersGeneration = 0;

    const Member* FindMember(const char* key) const {
        if (memberSlots.empty()) return nullptr;
        const size_t mask = memberSlots.size() - 1;
        for (size_t i = SlotOf(key) & mask;; i = (i + 1) & mask) {
            const Member& m = memberSlots[i];
            if (m.key == key) return &m;
            if (!m.key) return nullptr;
        }
    }
    static size_t SlotOf(const char* key) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 40);
    }

    explicit ClassInfo(std::type_index t) : type(t) {}
    // The registered base, looked up now so that a base may be registered after this class.
    const ClassInfo* Base() const;

private:
    mutable const ClassInfo* m_Base = nullptr;
};

}  // namespace luab
