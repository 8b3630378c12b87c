#pragma once
#include <lua.hpp>

#include <any>
#include <memory>
#include <optional>
#include <utility>

#include "platform/lua/StateLife.h"

namespace luab {

class LuaState;

// A script value held by C++ in a registry slot. Copies share the slot; when the last copy
// goes, the slot is queued and freed by the state's next ProcessReleaseQueue. Once the
// state has closed, a reference is dead: it pushes nil and its release does nothing.
class LuaRef {
public:
    LuaRef() = default;
    LuaRef(const LuaRef&) = default;
    LuaRef& operator=(const LuaRef&) = default;
    // A moved-from reference is empty.
    LuaRef(LuaRef&& other) noexcept
        : m_Slot(std::move(other.m_Slot)), m_Life(std::exchange(other.m_Life, nullptr)), m_Ref(other.m_Ref),
          m_Type(other.m_Type) {}
    LuaRef& operator=(LuaRef&& other) noexcept {
        m_Slot = std::move(other.m_Slot);
        m_Life = std::exchange(other.m_Life, nullptr);
        m_Ref = other.m_Ref;
        m_Type = other.m_Type;
        return *this;
    }
    // A reference to the value at `index`; nil gives an empty reference.
    static LuaRef FromStack(lua_State* L, int index);

    // True while the value is held and its state is open.
    bool IsValid() const { return m_Life && m_Life->L; }
    // The value's Lua type, LUA_TNIL for an empty or dead reference.
    int Type() const { return IsValid() ? m_Type : LUA_TNIL; }
    void Push(lua_State* L) const {
        if (IsValid())
            lua_rawgeti(L, LUA_REGISTRYINDEX, m_Ref);
        else
            lua_pushnil(L);
    }
    bool RawEquals(const LuaRef& other) const;
    void Reset() {
        m_Slot.reset();
        m_Life = nullptr;
    }
    // The state this reference belongs to, or null when empty or dead.
    LuaState* State() const { return IsValid() ? m_Life->state : nullptr; }
    // The main thread of that state, or null.
    lua_State* L() const { return IsValid() ? m_Life->L : nullptr; }

    // The value handed on as opaque user data (through loads and events): this reference
    // inside a std::any, or an empty one for nil.
    std::any ToAny() const { return IsValid() ? std::any(*this) : std::any(); }
    // The other way: the reference ToAny put in, or an empty one for anything else.
    static LuaRef FromAny(const std::any& value) {
        const LuaRef* ref = std::any_cast<LuaRef>(&value);
        return ref ? *ref : LuaRef();
    }

    // Converted copy of the value; nullopt when it does not convert (defined in Convert.h).
    template <typename T>
    std::optional<T> As() const;

private:
    struct Slot {
        std::shared_ptr<StateLife> life;
        int ref;
        Slot(std::shared_ptr<StateLife> l, int r);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
    };
    std::shared_ptr<Slot> m_Slot;
    // The slot's fields again, so that a push reads nothing beyond this object and the shared
    // life; m_Life is null exactly when m_Slot is.
    StateLife* m_Life = nullptr;
    int m_Ref = LUA_NOREF;
    int m_Type = LUA_TNIL;  // the held value cannot change, nor can its type
};

}  // namespace luab
