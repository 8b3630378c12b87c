/*
 * Converts between a clip pointer and its JSON, where null stands for no clip in both directions.
 * A refused value leaves the output untouched, because it is assigned only after every check.
 */
#include "platform/engine/animation/AnimationClip.h"

namespace eng {

using Json = FieldContext::Json;

bool FieldCodec<std::shared_ptr<AnimationClip>>::Read(const Json& j, std::shared_ptr<AnimationClip>& out,
                                                      const FieldContext&) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return false;
    auto name = j.find("name");
    auto length = j.find("length");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return false;
    // The negated comparison refuses NaN along with negative lengths.
    if (length == j.end() || !length->is_number() || !(length->get<float>() >= 0)) return false;
    // Each read makes a clip of its own, so equal JSON in two fields does not give a shared
    // object.
    out = std::make_shared<AnimationClip>(AnimationClip{name->get<std::string>(), length->get<float>()});
    return true;
}

Json FieldCodec<std::shared_ptr<AnimationClip>>::Write(const std::shared_ptr<AnimationClip>& value,
                                                       const FieldContext&) {
    if (!value) return nullptr;
    return Json{{"name", value->name}, {"length", value->length}};
}

}  // namespace eng
