#pragma once
#include <memory>
#include <string>

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Texture.h"

namespace eng {

// A rectangle of a texture, with a pivot given as a fraction of the rectangle.
class Sprite final : public Asset {
public:
    // Null (logged) without a texture or for a rectangle outside it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, base::Rect rect,
                                          base::Vector2 pivot = {0.5f, 0.5f}, std::string name = {});
    // The whole of a PNG file, pivot at the centre.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    base::Rect Rect() const { return m_Rect; }
    base::Vector2 Pivot() const { return m_Pivot; }
    base::Vector2 Size() const { return m_Rect.Size(); }

private:
    Sprite(std::string path, std::string name, std::shared_ptr<Texture> texture, base::Rect rect, base::Vector2 pivot)
        : Asset(std::move(path), std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot) {}

    std::shared_ptr<Texture> m_Texture;
    base::Rect m_Rect;
    base::Vector2 m_Pivot;
};

}  // namespace eng
