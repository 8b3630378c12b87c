#pragma once
#include <memory>
#include <string>

#include "platform/base/Rect.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture.h"

namespace skel {

// What a slot shows: a region of a texture, drawn with a material. Plain data.
struct Attachment {
    std::string name;
    base::Rect region;  // pixels of `texture`
    std::shared_ptr<eng::Texture> texture;
    std::shared_ptr<eng::Material> material;
    bool premultipliedAlpha = false;

    // This attachment on another picture: the sprite's texture and rectangle (its own size),
    // drawn with `material`.
    Attachment CloneOnto(const eng::Sprite& sprite, std::shared_ptr<eng::Material> material,
                         bool premultipliedAlpha) const;
};

}  // namespace skel
