/*
 * Converts an interface group's name and depth from and to JSON; a failed read leaves the caller's
 * value untouched.
 */
#include "platform/framework/UIGroupSetup.h"

namespace eng {

bool FieldCodec<fw::UIGroupSetup>::Read(const FieldContext::Json& j, fw::UIGroupSetup& out, const FieldContext& ctx) {
    if (!j.is_object()) return false;
    fw::UIGroupSetup setup;
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        // A missing key keeps its default: without "depth" the group gets 0.
        return it == j.end() || FieldCodec<std::decay_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (!field("name", setup.name) || !field("depth", setup.depth)) return false;
    out = std::move(setup);
    return true;
}

FieldContext::Json FieldCodec<fw::UIGroupSetup>::Write(const fw::UIGroupSetup& value, const FieldContext&) {
    return {{"name", value.name}, {"depth", value.depth}};
}

}  // namespace eng
