/*
 * Derives the sprite's local box from its size and pivot, and registers the sprite and colour
 * beside the shared renderer fields.
 */
#include "platform/engine/world/SpriteRenderer.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

Renderer::Box SpriteRenderer::LocalBox() const {
    if (!m_Sprite) return {};
    base::Vector2 size = m_Sprite->Size() / kPixelsPerUnit;
    base::Vector2 pivot = m_Sprite->Pivot();
    // A pivot of 0.5 centres the box; 200 pixels with pivot.x at 0 give a width of 2 and a centre
    // at x = 1.
    return {{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0}, {size.x * 0.5f, size.y * 0.5f, 0}};
}

void SpriteRenderer::RegisterType() {
    auto builder = ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    RendererFields(builder)
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
}

}  // namespace eng
