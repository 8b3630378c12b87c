#include "platform/engine/world/SpriteRenderer.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void SpriteRenderer::RegisterType() {
    auto builder = ComponentTypes::Register<SpriteRenderer>("SpriteRenderer");
    RendererFields(builder)
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor);
}

}  // namespace eng
