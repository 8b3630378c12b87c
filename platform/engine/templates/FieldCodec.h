/*
 * Chooses at compile time how a field's C++ type is read from and written to json. Plain types
 * have their bodies in the source file, while enums, object references and lists are templates
 * built on other codecs or on the FieldContext. A type without a specialization fails to compile
 * when it is registered as a field.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Color.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/templates/FieldContext.h"

namespace eng {

// Reads and writes one field kind of a template. Read returns false (and leaves the value)
// when the json has the wrong kind. Vectors and colours are arrays: [x, y, z].
template <typename T, typename Enable = void>
struct FieldCodec;

// Declares a full specialization only; each type listed below needs its Read and Write defined in
// the source file, or linking fails once they are used.
#define GM_ENG_PLAIN_CODEC(T)                                                        \
    template <>                                                                      \
    struct FieldCodec<T> {                                                           \
        static bool Read(const FieldContext::Json& j, T& out, const FieldContext& ctx); \
        static FieldContext::Json Write(const T& value, const FieldContext& ctx);    \
    };
GM_ENG_PLAIN_CODEC(bool)
GM_ENG_PLAIN_CODEC(int)
GM_ENG_PLAIN_CODEC(int64_t)
GM_ENG_PLAIN_CODEC(float)
GM_ENG_PLAIN_CODEC(double)
GM_ENG_PLAIN_CODEC(std::string)  // also takes {"asset": path} as the path text
GM_ENG_PLAIN_CODEC(base::Vector2)
GM_ENG_PLAIN_CODEC(base::Vector3)
GM_ENG_PLAIN_CODEC(base::Vector4)
GM_ENG_PLAIN_CODEC(base::Quaternion)
GM_ENG_PLAIN_CODEC(base::Color)
#undef GM_ENG_PLAIN_CODEC

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    // Enums travel as their integer values, not as names. The number is not compared with the
    // enumerators, so 99 is stored even if none has that value.
    static bool Read(const FieldContext::Json& j, E& out, const FieldContext& ctx) {
        int v = 0;
        if (!FieldCodec<int>::Read(j, v, ctx)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static FieldContext::Json Write(const E& value, const FieldContext& ctx) {
        return FieldCodec<int>::Write(static_cast<int>(value), ctx);
    }
};

template <typename U>
struct FieldCodec<Ref<U>> {
    // False means only that the json has the wrong shape. A well-formed reference that leads
    // nowhere, or to another type, still returns true and empties out, replacing any earlier
    // reference.
    static bool Read(const FieldContext::Json& j, Ref<U>& out, const FieldContext& ctx) {
        Object* target = nullptr;
        if (!ctx.Resolve(j, target)) return false;
        U* typed = dynamic_cast<U*>(target);
        // The target test keeps null references quiet, since the cast of a null pointer is null as
        // well.
        if (target && !typed) ctx.Warn("reference to an object of another type: " + j.dump());
        out = Ref<U>(typed);
        return true;
    }
    static FieldContext::Json Write(const Ref<U>& value, const FieldContext& ctx) { return ctx.Reference(value.Get()); }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    // Elements are read into a separate list, so one bad element refuses the whole array and keeps
    // the old content: [1, "a"] for a list of int changes nothing. An empty array is valid and
    // clears the list.
    static bool Read(const FieldContext::Json& j, std::vector<E>& out, const FieldContext& ctx) {
        if (!j.is_array()) return false;
        std::vector<E> items(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<E>::Read(j[i], items[i], ctx)) return false;
        out = std::move(items);
        return true;
    }
    static FieldContext::Json Write(const std::vector<E>& value, const FieldContext& ctx) {
        FieldContext::Json arr = FieldContext::Json::array();
        for (const E& item : value) arr.push_back(FieldCodec<E>::Write(item, ctx));
        return arr;
    }
};

}  // namespace eng
