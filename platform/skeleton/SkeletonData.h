#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/skeleton/Skin.h"

namespace skel {

// A skeleton's data, loaded from a "….skel.json" file:
//   {"slots": [{"name": "body", "attachment": "body"}],
//    "skins": [{"name": "default", "attachments": {"body": {"body": {"x": 0, "y": 0, "width": 64, "height": 64}}}}],
//    "atlas": {"texture": "Assets/….png", "material": "Assets/….mat"},
//    "animations": [{"name": "idle", "duration": 0.5}]}
// A slot's "attachment" (its setup attachment) may be left out or null. Skin attachments
// are regions of the atlas texture, drawn with the atlas material. The skin named "default"
// is the default skin. Animation names may repeat; lookups take the first.
class SkeletonData final : public eng::Asset {
public:
    struct Slot {
        std::string name;
        std::string setupAttachment;  // "" for none
    };
    struct Animation {
        std::string name;
        float duration = 0;  // seconds
    };

    // Null (logged) for a missing file or one that is not the JSON above (a missing atlas
    // texture or material, a region outside the texture, a skin naming an unknown slot).
    static std::shared_ptr<SkeletonData> Load(const std::string& assetPath);

    const std::vector<Slot>& Slots() const { return m_Slots; }
    int SlotIndex(std::string_view name) const;
    // Shared: a skeleton shows one of them, or a skin of its own.
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return m_Skins; }
    std::shared_ptr<Skin> FindSkin(std::string_view name) const;
    std::shared_ptr<Skin> DefaultSkin() const { return FindSkin("default"); }
    const std::vector<Animation>& Animations() const { return m_Animations; }
    const Animation* FindAnimation(std::string_view name) const;
    const std::shared_ptr<eng::Texture>& AtlasTexture() const { return m_AtlasTexture; }
    const std::shared_ptr<eng::Material>& AtlasMaterial() const { return m_AtlasMaterial; }

private:
    explicit SkeletonData(std::string path) : Asset(std::move(path)) {}

    std::vector<Slot> m_Slots;
    std::vector<std::shared_ptr<Skin>> m_Skins;
    std::vector<Animation> m_Animations;
    std::shared_ptr<eng::Texture> m_AtlasTexture;
    std::shared_ptr<eng::Material> m_AtlasMaterial;
};

}  // namespace skel
