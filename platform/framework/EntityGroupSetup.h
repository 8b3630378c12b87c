#pragma once
#include <string>

#include "platform/engine/templates/FieldCodec.h"

namespace fw {

// One entity group as the boot scene describes it: {"name", "instanceCapacity",
// "instanceExpireTime"} (spares kept per template, real seconds a spare waits).
struct EntityGroupSetup {
    std::string name;
    int instanceCapacity = 16;
    float instanceExpireTime = 60;
};

}  // namespace fw

namespace eng {

template <>
struct FieldCodec<fw::EntityGroupSetup> {
    static bool Read(const FieldContext::Json& j, fw::EntityGroupSetup& out, const FieldContext& ctx);
    static FieldContext::Json Write(const fw::EntityGroupSetup& value, const FieldContext& ctx);
};

}  // namespace eng
