#pragma once
#include <memory>

#include "platform/base/Rect.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/ui/Graphic.h"

namespace eng {

// A texture drawn in its rectangle, through a rectangle of texture coordinates.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    base::Rect UvRect() const { return m_UvRect; }
    void SetUvRect(base::Rect uv);

    static void RegisterType();

private:
    std::shared_ptr<Texture> m_Texture;
    base::Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace eng
