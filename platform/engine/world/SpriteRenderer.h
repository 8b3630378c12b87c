#pragma once
#include <memory>

#include "platform/base/Color.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/world/Renderer.h"

namespace eng {

// A sprite placed in the scene, tinted by a colour.
class SpriteRenderer final : public Renderer {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    base::Color Color() const { return m_Color; }
    void SetColor(base::Color color) { m_Color = color; }

    static void RegisterType();

private:
    std::shared_ptr<Sprite> m_Sprite;
    base::Color m_Color = base::Color::White();
};

}  // namespace eng
