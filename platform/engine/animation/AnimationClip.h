#pragma once
#include <memory>
#include <string>

#include "platform/engine/templates/FieldCodec.h"

namespace eng {

// A clip as the legacy animation knows it: a name and a length in seconds. Nothing is
// sampled, so that is all there is.
struct AnimationClip {
    std::string name;
    float length = 0;
};

// Template fields: null, or {"name": "Open", "length": 0.5} with a non-empty name and a
// length of at least 0.
template <>
struct FieldCodec<std::shared_ptr<AnimationClip>> {
    static bool Read(const FieldContext::Json& j, std::shared_ptr<AnimationClip>& out, const FieldContext& ctx);
    static FieldContext::Json Write(const std::shared_ptr<AnimationClip>& value, const FieldContext& ctx);
};

}  // namespace eng
