/*
 * Builds an attachment that keeps this one's name and takes its picture from the sprite, its
 * drawing from the arguments.
 */
#include "platform/skeleton/Attachment.h"

namespace skel {

Attachment Attachment::CloneOnto(const eng::Sprite& sprite, std::shared_ptr<eng::Material> newMaterial,
                                 bool premultiplied) const {
    return Attachment{name, sprite.Rect(), sprite.GetTexture(), std::move(newMaterial), premultiplied};
}

}  // namespace skel
