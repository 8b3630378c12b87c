#pragma once
#include <string>
#include <variant>

#include "platform/base/Vector2.h"

namespace eng {

// One argument of a control event or a registered method, erased for scripts and templates.
using EventArg = std::variant<bool, int, float, std::string, base::Vector2>;

// The kinds, in the order of EventArg's alternatives.
enum class EventArgKind { Bool = 0, Int = 1, Float = 2, String = 3, Vector2 = 4 };

template <typename T>
constexpr EventArgKind EventArgKindOf() {
    static_assert(std::variant_size_v<EventArg> == 5);
    if constexpr (std::is_same_v<T, bool>) return EventArgKind::Bool;
    else if constexpr (std::is_same_v<T, int>) return EventArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return EventArgKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) return EventArgKind::String;
    else {
        static_assert(std::is_same_v<T, base::Vector2>, "not an event argument type");
        return EventArgKind::Vector2;
    }
}

inline EventArgKind KindOf(const EventArg& arg) { return static_cast<EventArgKind>(arg.index()); }

}  // namespace eng
