/*
 * Holds a texture and the part of it to show, requesting a full rebuild for a new texture and only
 * new vertices for a new uv rectangle.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/base/Vector4.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

namespace {
// Carries the rectangle as a vector for registration, width in z and height in w; SetUvOf must
// keep the same order.
base::Vector4 UvOf(const RawImage& image) {
    base::Rect r = image.UvRect();
    return {r.x, r.y, r.width, r.height};
}
void SetUvOf(RawImage& image, base::Vector4 v) { image.SetUvRect({v.x, v.y, v.z, v.w}); }
}  // namespace

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(base::Rect uv) {
    if (uv == m_UvRect) return;
    m_UvRect = uv;
    SetVerticesDirty();
}

void RawImage::RegisterType() {
    auto builder = ComponentTypes::Register<RawImage>("RawImage");
    // The uv rectangle is written [x, y, width, height].
    GraphicFields(builder).Property("texture", &RawImage::GetTexture, &RawImage::SetTexture).Property("uvRect", &UvOf, &SetUvOf);
}

}  // namespace eng
