/*
 * Adapts typed listeners and arguments to the erased EventArg list that ControlEventBase stores
 * and dispatches. Invoke packs the arguments, and the wrapper made by AddListener unpacks them
 * through Call.
 */
#pragma once
#include <array>
#include <functional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/ui/events/ControlEventBase.h"

namespace eng {

// A control event with typed arguments; the concrete kinds derive from it.
template <typename... Args>
class ControlEvent : public ControlEventBase {
public:
    using ControlEventBase::ControlEventBase;

    std::vector<EventArgKind> ParameterTypes() const override { return {EventArgKindOf<Args>()...}; }

    ListenerId AddListener(std::function<void(Args...)> listener) {
        // Checked before wrapping: the lambda below is never empty, so the check in
        // AddErasedListener would not catch it.
        if (!listener) return 0;
        return AddErasedListener([fn = std::move(listener)](std::span<const EventArg> args) {
            Call(fn, args, std::index_sequence_for<Args...>{});
        });
    }
    void Invoke(Args... args) {
        // Naming the type fixes the variant's alternative, so the kinds match ParameterTypes()
        // without a check.
        std::array<EventArg, sizeof...(Args)> erased{EventArg(std::in_place_type<Args>, std::move(args))...};
        InvokeChecked(erased);
    }

private:
    template <size_t... I>
    static void Call(const std::function<void(Args...)>& fn, [[maybe_unused]] std::span<const EventArg> args,
                     std::index_sequence<I...>) {
        // std::get throws on another kind, so the arguments must already match Args in number and
        // order.
        fn(std::get<Args>(args[I])...);
    }
};

}  // namespace eng
