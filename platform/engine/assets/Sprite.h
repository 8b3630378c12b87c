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
    // A PNG file as its "<file>.meta.json" beside it says:
    //   {"textureType": "Sprite" | "Texture", "rect": [x, y, width, height], "pivot": [x, y]}
    // without one (or without "rect"), the whole texture with the pivot at the centre.
    // Null (logged) for a missing file, a bad meta file or a rectangle outside the texture.
    static std::shared_ptr<Sprite> Load(const std::string& assetPath);
    // As Load, but the Texture itself when the meta file says "textureType": "Texture".
    static std::shared_ptr<Asset> LoadSpriteOrTexture(const std::string& assetPath);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    base::Rect Rect() const { return m_Rect; }
    base::Vector2 Pivot() const { return m_Pivot; }
    base::Vector2 Size() const { return m_Rect.Size(); }

private:
    static std::shared_ptr<Sprite> Make(std::string path, std::shared_ptr<Texture> texture, base::Rect rect,
                                        base::Vector2 pivot, std::string name);
    Sprite(std::string path, std::string name, std::shared_ptr<Texture> texture, base::Rect rect, base::Vector2 pivot)
        : Asset(std::move(path), std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot) {}

    std::shared_ptr<Texture> m_Texture;
    base::Rect m_Rect;
    base::Vector2 m_Pivot;
};

}  // namespace eng
