#pragma once
#include <lua.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"

namespace luab {

// A plain object that scripts see as one userdata: while that userdata lives, every push of
// the same object gives it again (a handler's sender is the object the script made). A bare
// std::shared_ptr<T> makes a new userdata on every push.
template <typename T>
struct Shared {
    std::shared_ptr<T> object;

    Shared() = default;
    Shared(std::shared_ptr<T> owned) : object(std::move(owned)) {}
    // A callback's sender, whose owner is a std::shared_ptr (T derives from
    // std::enable_shared_from_this).
    Shared(T& sender) : object(sender.weak_from_this().lock()) {}
};

template <typename T>
struct Convert<Shared<T>> {
    static void Push(lua_State* L, const Shared<T>& v) {
        LuaState& state = LuaState::From(L);
        const ClassInfo* cls = state.Classes().Find(typeid(T));
        if (!v.object || !cls) {
            lua_pushnil(L);
            return;
        }
        state.PushShared(L, v.object, const_cast<std::remove_const_t<T>*>(v.object.get()), *cls);
    }
    static bool Is(lua_State* L, int i) { return Convert<std::shared_ptr<T>>::Is(L, i); }
    static Shared<T> To(lua_State* L, int i) { return {Convert<std::shared_ptr<T>>::To(L, i)}; }
    static std::string Name(lua_State* L) { return ClassName<T>(L); }
};

}  // namespace luab
