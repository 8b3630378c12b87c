#pragma once
#include <string>

#include "platform/engine/templates/FieldCodec.h"

namespace fw {

// One interface group as the boot scene describes it: {"name", "depth"}.
struct UIGroupSetup {
    std::string name;
    int depth = 0;
};

}  // namespace fw

namespace eng {

template <>
struct FieldCodec<fw::UIGroupSetup> {
    static bool Read(const FieldContext::Json& j, fw::UIGroupSetup& out, const FieldContext& ctx);
    static FieldContext::Json Write(const fw::UIGroupSetup& value, const FieldContext& ctx);
};

}  // namespace eng
