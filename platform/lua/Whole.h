#pragma once
#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/base/Format.h"
#include "platform/lua/Convert.h"

namespace luab {

// A whole number that fits T exactly, for the parameters that must not lose a fraction (the
// message buffer's field writers): a number with a fraction, or out of T's range, is a
// script error instead of being truncated or wrapped. 64-bit values beyond 2^53 cross as
// int64 cdata, which holds them exactly; pushing one without the int64 helpers is an error.
template <std::integral T>
struct Whole {
    T value;
};

template <std::integral T>
struct Convert<Whole<T>> {
    static void Push(lua_State* L, const Whole<T>& v) {
        if constexpr (sizeof(T) == 8) {
            if (!Convert<T>::PushExact(L, v.value))
                luaL_error(L, "a 64-bit value beyond 2^53 needs the int64 helpers, which are not loaded");
        } else {
            Convert<T>::Push(L, v.value);
        }
    }
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) {
            const double d = lua_tonumber(L, i);
            if (d != std::trunc(d)) return false;
        }
        return Convert<T>::Is(L, i);
    }
    static Whole<T> To(lua_State* L, int i) { return {Convert<T>::To(L, i)}; }
    static std::string Name(lua_State*) {
        if constexpr (sizeof(T) == 8) return std::is_signed_v<T> ? "whole int64" : "whole uint64";
        return base::Format("whole number in {0}..{1}", static_cast<int64_t>(std::numeric_limits<T>::min()),
                            static_cast<int64_t>(std::numeric_limits<T>::max()));
    }
};

}  // namespace luab
