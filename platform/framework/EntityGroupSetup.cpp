/*
 * Converts an entity group's settings to and from a JSON object with one key per field.
 */
#include "platform/framework/EntityGroupSetup.h"

namespace eng {

bool FieldCodec<fw::EntityGroupSetup>::Read(const FieldContext::Json& j, fw::EntityGroupSetup& out,
                                            const FieldContext& ctx) {
    if (!j.is_object()) return false;
    // Filled apart from out, so a failed read leaves out as it was and a missing key gets the
    // default, not out's old value.
    fw::EntityGroupSetup setup;
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        // A missing key counts as read: an object with only a name gives capacity 16 and 60
        // seconds.
        return it == j.end() || FieldCodec<std::decay_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (!field("name", setup.name) || !field("instanceCapacity", setup.instanceCapacity) ||
        !field("instanceExpireTime", setup.instanceExpireTime))
        return false;
    out = std::move(setup);
    return true;
}

FieldContext::Json FieldCodec<fw::EntityGroupSetup>::Write(const fw::EntityGroupSetup& value, const FieldContext&) {
    return {{"name", value.name},
            {"instanceCapacity", value.instanceCapacity},
            {"instanceExpireTime", value.instanceExpireTime}};
}

}  // namespace eng
