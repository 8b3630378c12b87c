/*
 * Registers the component type by name, with the shared renderer fields and none of its own.
 */
#include "platform/engine/world/MeshRenderer.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void MeshRenderer::RegisterType() {
    auto builder = ComponentTypes::Register<MeshRenderer>("MeshRenderer");
    RendererFields(builder);
}

}  // namespace eng
