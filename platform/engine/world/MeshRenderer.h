#pragma once
#include "platform/engine/world/Renderer.h"

namespace eng {

// A renderer of a mesh (quads of scenery, skeletons); it has no state beyond the renderer's,
// and its box is the renderer's unit quad.
class MeshRenderer final : public Renderer {
public:
    static void RegisterType();
};

}  // namespace eng
