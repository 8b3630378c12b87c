#pragma once
#include <memory>

#include "platform/base/Color.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/world/Renderer.h"

namespace eng {

// A sprite placed in the scene, tinted by a colour. It draws its sprite's rectangle at
// kPixelsPerUnit around the pivot, in its object's local XY plane; without a sprite, a point.
class SpriteRenderer final : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100;

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    base::Color Color() const { return m_Color; }
    void SetColor(base::Color color) { m_Color = color; }

    Box LocalBox() const override;

    static void RegisterType();

private:
    std::shared_ptr<Sprite> m_Sprite;
    base::Color m_Color = base::Color::White();
};

}  // namespace eng
