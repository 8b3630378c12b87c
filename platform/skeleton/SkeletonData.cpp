/*
 * Reads a skeleton's JSON file into slots, skins and animations, checking each part as it goes.
 * The order matters: the atlas comes first because regions are measured against its texture, and
 * slots come before skins because skins refer to them by name. The first bad part logs an error
 * and abandons the whole load, so callers get complete data or null. The lookups below are linear
 * searches that return the first match.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace skel {

namespace {
using Json = nlohmann::json;

// Rejects infinities and NaN as well as other JSON types, so later range checks compare real
// numbers.
bool IsNumber(const Json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// Returns a pointer into the given object, valid only while that JSON value lives. Null means the
// key is absent; a key holding JSON null still gives a pointer.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
// A value of another type counts as absent, so callers have one case to test.
std::optional<std::string> StringMember(const Json& object, const char* key) {
    const Json* j = Member(object, key);
    if (!j || !j->is_string()) return std::nullopt;
    return j->get<std::string>();
}
}  // namespace

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& assetPath) {
    auto file = ReadFile(assetPath, "SkeletonData");
    if (!file) return nullptr;
    // Logs the reason with the asset's path and yields null, so each check can return it directly.
    auto fail = [&](std::string_view why) {
        eng::EngineLog::Error(base::Format("SkeletonData '{0}': {1}", assetPath, why));
        return nullptr;
    };
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // then rejects along with arrays and plain values.
    Json json = Json::parse(file->bytes, nullptr, false);
    if (!json.is_object()) return fail("not a JSON object");
    // The constructor is private, so std::make_shared could not call it.
    auto data = std::shared_ptr<SkeletonData>(new SkeletonData(assetPath));

    const Json* atlas = Member(json, "atlas");
    if (!atlas || !atlas->is_object()) return fail("no \"atlas\" object");
    std::optional<std::string> texturePath = StringMember(*atlas, "texture");
    std::optional<std::string> materialPath = StringMember(*atlas, "material");
    if (!texturePath || !materialPath) return fail("the atlas needs \"texture\" and \"material\" paths");
    data->m_AtlasTexture = eng::Texture::Load(*texturePath);
    data->m_AtlasMaterial = eng::Material::Load(*materialPath);
    if (!data->m_AtlasTexture || !data->m_AtlasMaterial) return fail("the atlas texture or material did not load");

    const Json* slots = Member(json, "slots");
    if (!slots || !slots->is_array()) return fail("no \"slots\" list");
    for (const Json& slot : *slots) {
        if (!slot.is_object()) return fail("a slot is not an object");
        std::optional<std::string> name = StringMember(slot, "name");
        const Json* setup = Member(slot, "attachment");
        // Names must be unique because skins find their slot by name. SlotIndex sees the slots
        // read so far: a second "body" finds index 0 and fails the load.
        if (!name || name->empty() || data->SlotIndex(*name) >= 0) return fail("a slot has no name or repeats one");
        if (setup && !setup->is_null() && !setup->is_string()) return fail("a slot's attachment is not a name");
        // A missing attachment and a null one both become the empty name, meaning none.
        data->m_Slots.push_back(Slot{*name, setup && setup->is_string() ? setup->get<std::string>() : std::string()});
    }

    const Json* skins = Member(json, "skins");
    if (skins && !skins->is_array()) return fail("\"skins\" is not a list");
    // Stands in for a missing list, so that the loops over skins and animations simply run zero
    // times.
    const Json none = Json::array();
    for (const Json& skinJson : skins ? *skins : none) {
        std::optional<std::string> name = skinJson.is_object() ? StringMember(skinJson, "name") : std::nullopt;
        if (!name) return fail("a skin has no name");
        auto skin = std::make_shared<Skin>(*name);
        const Json* bySlot = Member(skinJson, "attachments");
        if (bySlot && !bySlot->is_object()) return fail("a skin's attachments are not an object");
        // Needs a name because items() refers to the object it walks; a temporary would be gone
        // before the loop ran.
        const Json noAttachments = Json::object();
        for (const auto& [slotName, attachments] : (bySlot ? *bySlot : noAttachments).items()) {
            int slot = data->SlotIndex(slotName);
            // From here on the slot is known by its index, the key under which the skin stores the
            // attachment.
            if (slot < 0 || !attachments.is_object()) return fail("a skin names an unknown slot '" + slotName + "'");
            for (const auto& [attachmentName, region] : attachments.items()) {
                const char* keys[] = {"x", "y", "width", "height"};
                float v[4] = {};
                for (int i = 0; i < 4; ++i) {
                    // A region that is not an object gives null here and fails like a missing key.
                    const Json* n = region.is_object() ? Member(region, keys[i]) : nullptr;
                    if (!n || !IsNumber(*n)) return fail("an attachment region needs x, y, width and height");
                    v[i] = n->get<float>();
                }
                base::Rect rect(v[0], v[1], v[2], v[3]);
                // A region may reach the texture's far edges but not pass them, and an empty one
                // is refused.
                bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                              rect.XMax() <= static_cast<float>(data->m_AtlasTexture->Width()) &&
                              rect.YMax() <= static_cast<float>(data->m_AtlasTexture->Height());
                if (!inside) return fail("the region of '" + attachmentName + "' is outside the atlas texture");
                // Every attachment shares the one atlas texture and material; only the name and
                // the region differ.
                skin->SetAttachment(slot, attachmentName,
                                    Attachment{attachmentName, rect, data->m_AtlasTexture, data->m_AtlasMaterial, false});
            }
        }
        // Repeated skin names are accepted, but FindSkin reaches only the first of them.
        data->m_Skins.push_back(std::move(skin));
    }

    const Json* animations = Member(json, "animations");
    if (animations && !animations->is_array()) return fail("\"animations\" is not a list");
    for (const Json& animation : animations ? *animations : none) {
        std::optional<std::string> name = animation.is_object() ? StringMember(animation, "name") : std::nullopt;
        const Json* duration = name ? Member(animation, "duration") : nullptr;
        // Zero is allowed: AnimationState completes such an entry on its first Update instead of
        // dividing by its duration.
        if (!name || !duration || !IsNumber(*duration) || duration->get<double>() < 0)
            return fail("an animation needs a name and a duration of 0 or more seconds");
        data->m_Animations.push_back(Animation{*name, duration->get<float>()});
    }
    // Reached only when every check has passed, so half-read data is never handed on.
    return Track(std::move(data));
}

int SkeletonData::SlotIndex(std::string_view name) const {
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Null when no skin has the name, which DefaultSkin passes on for data without a "default" skin.
std::shared_ptr<Skin> SkeletonData::FindSkin(std::string_view name) const {
    auto it = std::find_if(m_Skins.begin(), m_Skins.end(), [&](const auto& s) { return s->Name() == name; });
    return it == m_Skins.end() ? nullptr : *it;
}

// The pointer leads into this object's own list, so it must not be kept longer than the data.
const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = std::find_if(m_Animations.begin(), m_Animations.end(), [&](const Animation& a) { return a.name == name; });
    return it == m_Animations.end() ? nullptr : &*it;
}

}  // namespace skel
