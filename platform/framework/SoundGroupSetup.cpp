/*
 * Converts a sound group's settings from and to JSON, filling a temporary first so that a failed
 * read leaves the caller's value as it was.
 */
#include "platform/framework/SoundGroupSetup.h"

namespace eng {

bool FieldCodec<fw::SoundGroupSetup>::Read(const FieldContext::Json& j, fw::SoundGroupSetup& out,
                                           const FieldContext& ctx) {
    if (!j.is_object()) return false;
    fw::SoundGroupSetup setup;
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        // A missing key counts as success and keeps the default, so an object with only "name"
        // gives one agent at volume 1; a key that is present must decode.
        return it == j.end() || FieldCodec<std::decay_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (!field("name", setup.name) || !field("agentCount", setup.agentCount) ||
        !field("keepOnEqualPriority", setup.keepOnEqualPriority) ||
        !field("mute", setup.mute) || !field("volume", setup.volume))
        return false;
    out = std::move(setup);
    return true;
}

FieldContext::Json FieldCodec<fw::SoundGroupSetup>::Write(const fw::SoundGroupSetup& value, const FieldContext&) {
    return {{"name", value.name},
            {"agentCount", value.agentCount},
            {"keepOnEqualPriority", value.keepOnEqualPriority},
            {"mute", value.mute},
            {"volume", value.volume}};
}

}  // namespace eng
