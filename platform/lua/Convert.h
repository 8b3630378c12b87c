#pragma once
#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/events/BaseEventData.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/ObjectBox.h"

namespace luab {

// Convert<T> moves T across: Push(L, v); Is(L, i) tells whether the value at i converts
// (never raises); To(L, i) converts a value that Is accepted; Name() is the expected type
// in error messages. Types with no Convert are bound classes, passed as objects.
template <typename T, typename Enable = void>
struct Convert;

template <typename T>
concept HasConvert = requires { &Convert<T>::Is; };
template <typename T>
concept BoundClass = std::is_class_v<T> && !HasConvert<T>;
template <typename T>
concept EngineClass = BoundClass<T> && std::is_base_of_v<eng::Object, T>;
// UI event records cross as copies, of their most derived registered class, so a record a
// script keeps never points into the input pass's state.
template <typename T>
concept EventRecord = BoundClass<T> && std::is_base_of_v<eng::BaseEventData, T>;
// A plain object that lives inside an engine object and names it (a control's event): it
// crosses by pointer, as one userdata, and reads as destroyed once its owner is. Pushed as
// the class the pointer has, which must be registered.
template <typename T>
concept ObjectMember = BoundClass<T> && !EngineClass<T> && requires(const T& t) {
    { t.Owner() } -> std::convertible_to<const eng::Object*>;
};

// Raises "bad argument #n to 'f' (X expected, got Y)".
[[noreturn]] void RaiseTypeError(lua_State* L, int index, const std::string& expected);

// Pushes a copy of the record; `staticType` is the class the caller holds it as.
void PushEventRecord(lua_State* L, const eng::BaseEventData& record, std::type_index staticType);

template <typename T>
void Push(lua_State* L, const T& value) {
    if constexpr (EventRecord<T>)
        PushEventRecord(L, value, typeid(T));
    else
        Convert<T>::Push(L, value);
}
inline void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }

// The error of a value at `index` that is not a T; kept out of the callers' way.
template <typename T>
[[noreturn, gnu::noinline, gnu::cold]] void RaiseNotA(lua_State* L, int index) {
    RaiseTypeError(L, index, Convert<T>::Name(L));
}

// A Convert may read and check in one pass (`Read`: false, `out` untouched, when the value
// does not convert), where Is and To would each read the value.
template <typename T>
concept ReadsInOnePass = requires(lua_State* L, T& out) { Convert<T>::Read(L, 1, out); };

// The value at `index` into `out` when it converts; else false.
template <typename T>
bool TryRead(lua_State* L, int index, T& out) {
    if constexpr (ReadsInOnePass<T>) {
        return Convert<T>::Read(L, index, out);
    } else {
        if (!Convert<T>::Is(L, index)) return false;
        out = Convert<T>::To(L, index);
        return true;
    }
}

template <typename T>
[[gnu::always_inline]] inline T Check(lua_State* L, int index) {
    if constexpr (ReadsInOnePass<T>) {
        T out;
        if (!Convert<T>::Read(L, index, out)) RaiseNotA<T>(L, index);
        return out;
    } else {
        if (!Convert<T>::Is(L, index)) RaiseNotA<T>(L, index);
        return Convert<T>::To(L, index);
    }
}

// The script name of a bound class, or its C++ name before it is registered.
template <typename T>
std::string ClassName(lua_State* L) {
    if (const ClassInfo* c = LuaState::From(L).Classes().Find(typeid(T))) return c->name;
    return typeid(T).name();
}

// ---- Scalars ----

template <>
struct Convert<bool> {
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool To(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static std::string Name(lua_State*) { return "boolean"; }
};

template <std::floating_point T>
struct Convert<T> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T To(lua_State* L, int i) { return static_cast<T>(lua_tonumber(L, i)); }
    static std::string Name(lua_State*) { return "number"; }
};

// Whole-number parameters truncate toward zero: a script number with a fraction converts to
// its whole part, as the scripts written for this system expect; one whose whole part is out
// of T's range does not convert. Where a fraction must not be lost (the message buffer's
// field writers) a binding takes Whole<T> (Whole.h), which refuses it instead.

// Integers up to 32 bits.
template <std::integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= 4)
struct Convert<T> {
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
    static bool Read(lua_State* L, int i, T& out) {
        if (lua_type(L, i) != LUA_TNUMBER) return false;
        double d = std::trunc(lua_tonumber(L, i));
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    static bool Is(lua_State* L, int i) {
        T v;
        return Read(L, i, v);
    }
    static T To(lua_State* L, int i) { return static_cast<T>(std::trunc(lua_tonumber(L, i))); }
    static std::string Name(lua_State*) { return "integer"; }
};

// 64-bit integers: numbers up to 2^53, LuaJIT int64 cdata beyond. Without the int64
// helpers a value beyond 2^53 is pushed as the nearest number.
template <std::integral T>
    requires(sizeof(T) == 8)
struct Convert<T> {
    static constexpr T kExact = T(1) << 53;
    static void Push(lua_State* L, T v) {
        if (!PushExact(L, v)) lua_pushnumber(L, static_cast<lua_Number>(v));
    }
    // Pushes v exactly, as a number or as cdata; false (nothing pushed) when it cannot.
    static bool PushExact(lua_State* L, T v) {
        if (v <= kExact && (std::is_unsigned_v<T> || v >= -kExact)) {
            lua_pushnumber(L, static_cast<lua_Number>(v));
            return true;
        }
        return LuaState::From(L).PushInt64(L, static_cast<uint64_t>(v), std::is_unsigned_v<T>);
    }
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) {
            // The upper bound is 2^63 or 2^64 as a double, itself out of range.
            double d = std::trunc(lua_tonumber(L, i));
            return d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                   d < static_cast<double>(std::numeric_limits<T>::max());
        }
        uint64_t bits = 0;
        return LuaState::From(L).ToInt64Bits(L, i, bits);
    }
    static T To(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNUMBER) return static_cast<T>(std::trunc(lua_tonumber(L, i)));
        uint64_t bits = 0;
        LuaState::From(L).ToInt64Bits(L, i, bits);
        return static_cast<T>(bits);
    }
    static std::string Name(lua_State*) { return "integer"; }
};

template <typename E>
    requires std::is_enum_v<E>
struct Convert<E> {
    using U = std::underlying_type_t<E>;
    static void Push(lua_State* L, E v) { Convert<U>::Push(L, static_cast<U>(v)); }
    static bool Is(lua_State* L, int i) { return Convert<U>::Is(L, i); }
    static E To(lua_State* L, int i) { return static_cast<E>(Convert<U>::To(L, i)); }
    static std::string Name(lua_State*) { return "enumerator"; }
};

// Strings are binary-safe.
template <>
struct Convert<std::string> {
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string To(lua_State* L, int i) {
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return std::string(s, len);
    }
    static std::string Name(lua_State*) { return "string"; }
};

// Valid while the string stays on the stack (arguments of a call).
template <>
struct Convert<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string_view To(lua_State* L, int i) {
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return std::string_view(s, len);
    }
    static std::string Name(lua_State*) { return "string"; }
};

// Byte arrays are strings.
template <>
struct Convert<std::vector<uint8_t>> {
    static void Push(lua_State* L, const std::vector<uint8_t>& v) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    }
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::vector<uint8_t> To(lua_State* L, int i) {
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        return std::vector<uint8_t>(s, s + len);
    }
    static std::string Name(lua_State*) { return "string"; }
};

template <>
struct Convert<std::nullptr_t> {
    static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
    static bool Is(lua_State* L, int i) { return lua_isnil(L, i); }
    static std::nullptr_t To(lua_State*, int) { return nullptr; }
    static std::string Name(lua_State*) { return "nil"; }
};

// Nil stands for nullopt.
template <typename T>
struct Convert<std::optional<T>> {
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v)
            Convert<T>::Push(L, *v);
        else
            lua_pushnil(L);
    }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Convert<T>::Is(L, i); }
    static std::optional<T> To(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Convert<T>::To(L, i);
    }
    static std::string Name(lua_State* L) { return Convert<T>::Name(L) + " or nil"; }
};

// Lists are 1-based table copies.
template <typename T>
struct Convert<std::vector<T>> {
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (size_t k = 0; k < v.size(); ++k) {
            luab::Push(L, v[k]);
            lua_rawseti(L, -2, static_cast<int>(k + 1));
        }
    }
    static bool Is(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TTABLE) return false;
        i = LuaState::AbsIndex(L, i);
        for (int k = 1, n = static_cast<int>(lua_objlen(L, i)); k <= n; ++k) {
            lua_rawgeti(L, i, k);
            bool ok = Convert<T>::Is(L, -1);
            lua_pop(L, 1);
            if (!ok) return false;
        }
        return true;
    }
    static std::vector<T> To(lua_State* L, int i) {
        i = LuaState::AbsIndex(L, i);
        std::vector<T> out;
        int n = static_cast<int>(lua_objlen(L, i));
        out.reserve(static_cast<size_t>(n));
        for (int k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(Convert<T>::To(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static std::string Name(lua_State* L) { return "table of " + Convert<T>::Name(L); }
};

// ---- Script references ----

template <>
struct Convert<LuaRef> {
    static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
    static bool Is(lua_State*, int) { return true; }
    static LuaRef To(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
    static std::string Name(lua_State*) { return "value"; }
};

template <>
struct Convert<LuaFunction> {
    static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_isfunction(L, i); }
    static LuaFunction To(lua_State* L, int i) { return LuaFunction(LuaRef::FromStack(L, i)); }
    static std::string Name(lua_State*) { return "function"; }
};

template <>
struct Convert<LuaTable> {
    static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || lua_istable(L, i); }
    static LuaTable To(lua_State* L, int i) { return LuaTable(LuaRef::FromStack(L, i)); }
    static std::string Name(lua_State*) { return "table"; }
};

// ---- Value types: tables of numbers with the base scripts' metatable ----

template <typename T, ValueType Kind, size_t N>
struct ValueConvert {
    struct Field {
        const char* name;
        float T::*member;
    };
    static void Push(lua_State* L, const T& v, const std::array<Field, N>& fields) {
        lua_createtable(L, 0, static_cast<int>(N));
        for (const Field& f : fields) {
            lua_pushnumber(L, v.*f.member);
            lua_setfield(L, -2, f.name);
        }
        int mt = LuaState::From(L).ValueMetatable(Kind);
        if (mt != LUA_NOREF) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, mt);
            lua_setmetatable(L, -2);
        }
    }
    static bool Is(lua_State* L, int i, const std::array<Field, N>& fields) {
        if (lua_type(L, i) != LUA_TTABLE) return false;
        i = LuaState::AbsIndex(L, i);
        for (const Field& f : fields) {
            lua_pushstring(L, f.name);
            lua_rawget(L, i);
            bool ok = lua_type(L, -1) == LUA_TNUMBER;
            lua_pop(L, 1);
            if (!ok) return false;
        }
        return true;
    }
    static T To(lua_State* L, int i, const std::array<Field, N>& fields) {
        i = LuaState::AbsIndex(L, i);
        T v{};
        for (const Field& f : fields) {
            lua_pushstring(L, f.name);
            lua_rawget(L, i);
            v.*f.member = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
        }
        return v;
    }
};

#define LUAB_VALUE_TYPE(Type, Kind, N, ...)                                                        \
    template <>                                                                                    \
    struct Convert<Type> {                                                                         \
        using Base = ValueConvert<Type, ValueType::Kind, N>;                                       \
        static const std::array<Base::Field, N>& Fields() {                                        \
            static const std::array<Base::Field, N> fields = {{__VA_ARGS__}};                      \
            return fields;                                                                         \
        }                                                                                          \
        static void Push(lua_State* L, const Type& v) { Base::Push(L, v, Fields()); }              \
        static bool Is(lua_State* L, int i) { return Base::Is(L, i, Fields()); }                   \
        static Type To(lua_State* L, int i) { return Base::To(L, i, Fields()); }                   \
        static std::string Name(lua_State*) { return #Kind; }                                                \
    };

LUAB_VALUE_TYPE(base::Vector2, Vector2, 2, {"x", &base::Vector2::x}, {"y", &base::Vector2::y})
LUAB_VALUE_TYPE(base::Vector3, Vector3, 3, {"x", &base::Vector3::x}, {"y", &base::Vector3::y}, {"z", &base::Vector3::z})
LUAB_VALUE_TYPE(base::Vector4, Vector4, 4, {"x", &base::Vector4::x}, {"y", &base::Vector4::y}, {"z", &base::Vector4::z},
                {"w", &base::Vector4::w})
LUAB_VALUE_TYPE(base::Quaternion, Quaternion, 4, {"x", &base::Quaternion::x}, {"y", &base::Quaternion::y},
                {"z", &base::Quaternion::z}, {"w", &base::Quaternion::w})
LUAB_VALUE_TYPE(base::Color, Color, 4, {"r", &base::Color::r}, {"g", &base::Color::g}, {"b", &base::Color::b},
                {"a", &base::Color::a})
LUAB_VALUE_TYPE(base::Rect, Rect, 4, {"x", &base::Rect::x}, {"y", &base::Rect::y}, {"width", &base::Rect::width},
                {"height", &base::Rect::height})
#undef LUAB_VALUE_TYPE

// ---- Objects ----

// The object in a live box as T*, or null when it is not a T.
template <BoundClass T>
T* ObjectIn(const ObjectBox& box) {
    if (void* p = box.As(typeid(T))) return static_cast<T*>(p);
    if constexpr (EngineClass<T>) return dynamic_cast<T*>(box.ref.Get());
    return nullptr;
}

// The object at `index` as T*, or null (nil, destroyed, or not a T).
template <BoundClass T>
T* ObjectAt(lua_State* L, int index) {
    ObjectBox* box = ObjectBox::At(L, index);
    if (!box || box->IsDestroyed()) return nullptr;
    return ObjectIn<T>(*box);
}

// Nil fits, and so does a destroyed engine object (it reads as null).
template <BoundClass T>
bool IsObject(lua_State* L, int index) {
    if (lua_isnoneornil(L, index)) return true;
    ObjectBox* box = ObjectBox::At(L, index);
    return box && (box->IsDestroyed() || ObjectAt<T>(L, index));
}

// `self` of a method: must be a live T. A destroyed object raises a clear error.
template <BoundClass T>
T& CheckSelf(lua_State* L, int index) {
    ObjectBox* box = ObjectBox::At(L, index);
    if (box && box->IsDestroyed())
        luaL_error(L, "attempt to use a destroyed %s", box->cls->name.c_str());
    T* p = box ? ObjectIn<T>(*box) : nullptr;
    if (!p) RaiseTypeError(L, index, ClassName<T>(L));
    return *p;
}

template <BoundClass T>
struct Convert<T*> {
    static void Push(lua_State* L, T* v) {
        static_assert(EngineClass<T> || ObjectMember<T> || EventRecord<T>, "plain objects cross as std::shared_ptr");
        if constexpr (EngineClass<T>) {
            LuaState::From(L).PushObject(L, v, typeid(T));
        } else if constexpr (ObjectMember<T>) {
            LuaState& state = LuaState::From(L);
            const ClassInfo* cls = state.Classes().Find(typeid(T));
            if (v && cls)
                state.PushMember(L, v->Owner(), const_cast<std::remove_const_t<T>*>(v), *cls);
            else
                lua_pushnil(L);
        } else if (v) {
            PushEventRecord(L, *v, typeid(T));
        } else {
            lua_pushnil(L);
        }
    }
    static bool Is(lua_State* L, int i) { return IsObject<T>(L, i); }
    static T* To(lua_State* L, int i) { return ObjectAt<T>(L, i); }
    static std::string Name(lua_State* L) { return ClassName<T>(L); }
};

template <EngineClass T>
struct Convert<eng::Ref<T>> {
    static void Push(lua_State* L, const eng::Ref<T>& v) { LuaState::From(L).PushObject(L, v.Get(), typeid(T)); }
    static bool Is(lua_State* L, int i) { return IsObject<T>(L, i); }
    static eng::Ref<T> To(lua_State* L, int i) { return eng::Ref<T>(ObjectAt<T>(L, i)); }
    static std::string Name(lua_State* L) { return ClassName<T>(L); }
};

template <BoundClass T>
    requires(!EngineClass<T>)
struct Convert<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        LuaState& state = LuaState::From(L);
        const ClassInfo* cls = state.Classes().Find(typeid(T));
        if (!v || !cls) {
            lua_pushnil(L);
            return;
        }
        state.PushPlain(L, v, const_cast<std::remove_const_t<T>*>(v.get()), *cls);
    }
    static bool Is(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return true;
        ObjectBox* box = ObjectBox::At(L, i);
        return box && box->owner && box->As(typeid(T));
    }
    static std::shared_ptr<T> To(lua_State* L, int i) {
        ObjectBox* box = ObjectBox::At(L, i);
        if (!box) return nullptr;
        return std::shared_ptr<T>(box->owner, static_cast<T*>(box->As(typeid(T))));
    }
    static std::string Name(lua_State* L) { return ClassName<T>(L); }
};

// ---- Member templates declared elsewhere ----

template <typename T>
std::optional<T> LuaRef::As() const {
    lua_State* L = this->L();
    if (!L) {
        if constexpr (std::is_same_v<T, LuaRef>) return *this;
        return std::nullopt;
    }
    Push(L);
    std::optional<T> out;
    if (Convert<T>::Is(L, -1)) out = Convert<T>::To(L, -1);
    lua_pop(L, 1);
    return out;
}

template <typename... Args>
std::vector<LuaRef> LuaFunction::Call(const Args&... args) const {
    lua_State* L = this->L();
    if (!L) throw ScriptError("call of an empty script function, or after its state closed", "");
    Push(L);
    (luab::Push(L, args), ...);
    return LuaState::From(L).CallTakingResults(static_cast<int>(sizeof...(Args)));
}

template <typename T>
std::optional<T> LuaTable::Get(std::string_view key) const {
    lua_State* L = this->L();
    if (!L) return std::nullopt;
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    std::optional<T> out;
    if (Convert<T>::Is(L, -1)) out = Convert<T>::To(L, -1);
    lua_pop(L, 2);
    return out;
}

template <typename T>
std::optional<T> LuaTable::Get(int index) const {
    lua_State* L = this->L();
    if (!L) return std::nullopt;
    Push(L);
    lua_rawgeti(L, -1, index);
    std::optional<T> out;
    if (Convert<T>::Is(L, -1)) out = Convert<T>::To(L, -1);
    lua_pop(L, 2);
    return out;
}

template <typename V>
void LuaTable::Set(std::string_view key, const V& value) const {
    lua_State* L = this->L();
    if (!L) return;
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    luab::Push(L, value);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

template <typename V>
void LuaTable::Set(int index, const V& value) const {
    lua_State* L = this->L();
    if (!L) return;
    Push(L);
    luab::Push(L, value);
    lua_rawseti(L, -2, index);
    lua_pop(L, 1);
}

}  // namespace luab
