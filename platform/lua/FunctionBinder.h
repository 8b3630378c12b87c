/*
 * Wraps C++ callables of differing signatures in one Overload type that can be called with just a
 * Lua stack. MakeOverload takes the signature from FunctionTraits, and MakeOverloadFrom stores the
 * callable behind a void pointer beside captureless lambdas that know its real type. When called,
 * these read each argument through Arg into a tuple of holders, pass the holders on and push the
 * result. Methods go through AdaptMethod first, which gives them a plain T& as first parameter, so
 * that functions and methods share the same path.
 */
#pragma once
#include <lua.hpp>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/lua/Convert.h"
#include "platform/lua/NativeFunction.h"

namespace luab {

// Return type and parameter types of a function pointer or a lambda.
template <typename F>
struct FunctionTraits : FunctionTraits<decltype(&std::remove_cvref_t<F>::operator())> {};
// All other forms end here: a lambda is looked up by its operator(), a member pointer whose class
// and qualifiers the specialisations below strip. A generic lambda or an overloaded operator() has
// no single address and does not compile.
template <typename R, typename... A>
struct FunctionTraits<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
};
// noexcept is part of a function's type, so each form needs its own noexcept twin.
template <typename R, typename... A>
struct FunctionTraits<R (*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};
template <typename C, typename R, typename... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (*)(A...)> {};
// Matches mutable lambdas, such as the one AdaptSelf returns.
template <typename C, typename R, typename... A>
struct FunctionTraits<R (C::*)(A...)> : FunctionTraits<R (*)(A...)> {};
template <typename C, typename R, typename... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : FunctionTraits<R (*)(A...)> {};
template <typename C, typename R, typename... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : FunctionTraits<R (*)(A...)> {};

// How one parameter is read from the stack and handed to the function.
template <typename A>
struct Arg {
    using Holder = std::remove_cvref_t<A>;
    static bool Is(lua_State* L, int i) { return Convert<Holder>::Is(L, i); }
    static Holder Get(lua_State* L, int i) { return Check<Holder>(L, i); }
    static bool TryGet(lua_State* L, int i, Holder& out) { return TryRead(L, i, out); }
    static std::string Name(lua_State* L) { return Convert<Holder>::Name(L); }
    // A reference parameter is bound to the holder, so what a function writes through a
    // std::string& stays there and does not reach the script. A by-value parameter is moved out,
    // so a holder can be passed only once.
    static A Pass(Holder& h) {
        if constexpr (std::is_reference_v<A>)
            return h;
        else
            return std::move(h);
    }
};

// A reference to a bound class: a live object, never nil.
template <typename A>
    requires(std::is_reference_v<A> && BoundClass<std::remove_cvref_t<A>>)
struct Arg<A> {
    using U = std::remove_cvref_t<A>;
    using Holder = U*;
    // The holder is a pointer, so the function gets the script's own object and not a copy.
    static bool Is(lua_State* L, int i) { return ObjectAt<U>(L, i) != nullptr; }
    static Holder Get(lua_State* L, int i) { return &CheckSelf<U>(L, i); }
    static bool TryGet(lua_State* L, int i, Holder& out) { return (out = ObjectAt<U>(L, i)) != nullptr; }
    static std::string Name(lua_State* L) { return ClassName<U>(L); }
    static A Pass(Holder h) { return *h; }
};

// Bound objects go out as non-const pointers, so a const U* result is pushed as U*; other values
// are pushed under their plain type.
template <typename R>
void PushResult(lua_State* L, R&& value) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_reference_v<R> && BoundClass<D>)
        Push<D*>(L, const_cast<D*>(&value));
    else if constexpr (std::is_pointer_v<D> && BoundClass<std::remove_cv_t<std::remove_pointer_t<D>>>)
        Push<std::remove_cv_t<std::remove_pointer_t<D>>*>(L, const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(value));
    else
        Push<D>(L, value);
}

template <typename T>
inline constexpr bool kOptional = false;
template <typename T>
inline constexpr bool kOptional<std::optional<T>> = true;

// The arguments a script must give: all but the trailing std::optional parameters, which
// stand for parameters with a default (left out, they read as nullopt).
template <typename... A>
constexpr int RequiredCount() {
    // The extra false keeps the array from having zero length when there are no parameters.
    constexpr bool optional[] = {kOptional<std::remove_cvref_t<A>>..., false};
    // For (int, optional, int, optional) n goes from 4 to 3 and stops at the second int: an
    // optional before a required parameter must still be given.
    int n = static_cast<int>(sizeof...(A));
    while (n > 0 && optional[n - 1]) --n;
    return n;
}

template <typename... A>
std::string DescribeAll([[maybe_unused]] lua_State* L) {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + Arg<A>::Name(L)), ...);
    return text;
}

template <typename... A, size_t... I>
bool AcceptsAll([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    // Lua slots start at 1, hence the + 1. Checking stops at the first mismatch, no parameters
    // accept anything, and surplus arguments are not looked at.
    return (Arg<A>::Is(L, static_cast<int>(I) + 1) && ...);
}

// Returns the number of results, as a lua_CFunction does. The holders live until the function has
// returned, so its reference parameters stay valid throughout the call.
template <typename R, typename... A, typename F, size_t... I>
int InvokeWith([[maybe_unused]] lua_State* L, F& f, std::index_sequence<I...>) {
    // Braced initialisation reads the arguments left to right.
    [[maybe_unused]] std::tuple<typename Arg<A>::Holder...> held{Arg<A>::Get(L, static_cast<int>(I) + 1)...};
    if constexpr (std::is_void_v<R>) {
        f(Arg<A>::Pass(std::get<I>(held))...);
        return 0;
    } else {
        PushResult<R>(L, f(Arg<A>::Pass(std::get<I>(held))...));
        return 1;
    }
}

template <typename R, typename Self, typename... A, typename F, size_t... I>
int InvokeOn([[maybe_unused]] lua_State* L, F& f, Self* self, std::index_sequence<I...>) {
    // Slot 1 is the object, which the caller has already resolved into self, so the first
    // remaining argument is at slot 2.
    [[maybe_unused]] std::tuple<typename Arg<A>::Holder...> held{Arg<A>::Get(L, static_cast<int>(I) + 2)...};
    if constexpr (std::is_void_v<R>) {
        f(*self, Arg<A>::Pass(std::get<I>(held))...);
        return 0;
    } else {
        PushResult<R>(L, f(*self, Arg<A>::Pass(std::get<I>(held))...));
        return 1;
    }
}

// Adds the entry points that skip the lookup of self. The void pointer is cast straight to U*,
// without any base adjustment, so it must have been made from a U*.
template <typename F, typename R, typename Self, typename... A>
void SetCallOn(Overload& o, std::tuple<Self, A...>*) {
    using U = std::remove_reference_t<Self>;
    if constexpr (std::is_lvalue_reference_v<Self> && BoundClass<std::remove_cv_t<U>>) {
        o.callOn = [](void* target, lua_State* L, void* self) -> int {
            return InvokeOn<R, U, A...>(L, *static_cast<F*>(target), static_cast<U*>(self), std::index_sequence_for<A...>{});
        };
        // With one argument besides self, the callable can also serve as a setter. The value is
        // read from slot 3, its place in a __newindex call (object, key, value); one that does not
        // convert gives false and the callable is not run.
        if constexpr (sizeof...(A) == 1) {
            o.setOn = [](void* target, lua_State* L, void* self) -> bool {
                using V = Arg<A...>;
                typename V::Holder value{};
                if (!V::TryGet(L, 3, value)) return false;
                (*static_cast<F*>(target))(*static_cast<U*>(self), V::Pass(value));
                return true;
            };
        }
    }
}
// Chosen when there are no parameters, hence no self, so that MakeOverloadFrom can call SetCallOn
// for every signature.
template <typename F, typename R>
void SetCallOn(Overload&, std::tuple<>*) {}

// The two unnamed pointers are null and only carry types for deduction.
template <typename F, typename R, typename... A>
Overload MakeOverloadFrom(F f, std::tuple<A...>*, R*) {
    Overload o;
    // A method's self is counted: (T&, int) has arity 2.
    o.arity = static_cast<int>(sizeof...(A));
    o.minArity = RequiredCount<A...>();
    o.describe = &DescribeAll<A...>;
    o.accepts = [](lua_State* L) { return AcceptsAll<A...>(L, std::index_sequence_for<A...>{}); };
    // The lambdas cast their target back to F, so they must be given this object and no other.
    o.target = std::make_shared<F>(std::move(f));
    o.call = [](void* target, lua_State* L) -> int {
        return InvokeWith<R, A...>(L, *static_cast<F*>(target), std::index_sequence_for<A...>{});
    };
    SetCallOn<F, R>(o, static_cast<std::tuple<A...>*>(nullptr));
    return o;
}

// Wraps a callable: arguments are checked and converted, the result pushed.
template <typename F>
Overload MakeOverload(F f) {
    using Traits = FunctionTraits<F>;
    return MakeOverloadFrom(std::move(f), static_cast<typename Traits::Args*>(nullptr),
                            static_cast<typename Traits::Ret*>(nullptr));
}

// ---- Methods of class T: `self` is checked as a live T ----

template <typename T, typename C, typename R, typename... A>
auto AdaptMember(R (C::*mf)(A...)) {
    // C may be a base of T: self is taken as a T, and the base's method is called through it.
    return [mf](T& self, A... a) -> R { return (self.*mf)(std::forward<A>(a)...); };
}
template <typename T, typename C, typename R, typename... A>
auto AdaptMember(R (C::*mf)(A...) const) {
    return [mf](T& self, A... a) -> R { return (self.*mf)(std::forward<A>(a)...); };
}
template <typename T, typename C, typename R, typename... A>
auto AdaptMember(R (C::*mf)(A...) noexcept) {
    return [mf](T& self, A... a) -> R { return (self.*mf)(std::forward<A>(a)...); };
}
template <typename T, typename C, typename R, typename... A>
auto AdaptMember(R (C::*mf)(A...) const noexcept) {
    return [mf](T& self, A... a) -> R { return (self.*mf)(std::forward<A>(a)...); };
}

// A callable whose first parameter is a T (or base) reference or pointer.
template <typename T, typename F, typename First, typename... Rest, typename R>
auto AdaptSelf(F f, std::tuple<First, Rest...>*, R*) {
    // Mutable, because f may have a non-const operator(). Whatever First was, self becomes a T&,
    // so a function written for a base can serve T, and one taking a pointer never gets null.
    return [f = std::move(f)](T& self, Rest... rest) mutable -> R {
        if constexpr (std::is_pointer_v<First>)
            return f(&self, std::forward<Rest>(rest)...);
        else
            return f(self, std::forward<Rest>(rest)...);
    };
}

template <typename T, typename F>
auto AdaptMethod(F f) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return AdaptMember<T>(f);
    } else {
        using Traits = FunctionTraits<F>;
        return AdaptSelf<T>(std::move(f), static_cast<typename Traits::Args*>(nullptr),
                            static_cast<typename Traits::Ret*>(nullptr));
    }
}

}  // namespace luab
