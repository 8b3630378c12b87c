#pragma once
#include <string>

#include "platform/engine/templates/FieldCodec.h"

namespace fw {

// One sound group as the boot scene describes it:
// {"name", "agentCount", "keepOnEqualPriority", "mute", "volume"}.
struct SoundGroupSetup {
    std::string name;
    int agentCount = 1;
    bool keepOnEqualPriority = false;
    bool mute = false;
    float volume = 1.0f;
};

}  // namespace fw

namespace eng {

template <>
struct FieldCodec<fw::SoundGroupSetup> {
    static bool Read(const FieldContext::Json& j, fw::SoundGroupSetup& out, const FieldContext& ctx);
    static FieldContext::Json Write(const fw::SoundGroupSetup& value, const FieldContext& ctx);
};

}  // namespace eng
