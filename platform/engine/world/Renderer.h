#pragma once
#include <memory>

#include "platform/engine/ScriptComponent.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/world/MaterialPropertyBlock.h"

namespace eng {

// Base of the things that would draw a scene object: a sorting order and a material.
// Nothing is drawn; the state is what scripts and tweens read and write.
class Renderer : public ScriptComponent {
public:
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // The material as it is shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces a shared one by a copy, so that
    // what is changed on it stays on this renderer. Null when there is no material.
    const std::shared_ptr<Material>& OwnMaterial();

    // The values laid over the material for this renderer (a copy); SetPropertyBlock replaces
    // them all.
    const MaterialPropertyBlock& GetPropertyBlock() const { return m_PropertyBlock; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_PropertyBlock = block; }

    // Registers the fields every renderer has on a registered subclass.
    template <typename Builder>
    static Builder& RendererFields(Builder& builder) {
        return builder.Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder)
            .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial);
    }

protected:
    Renderer() = default;

private:
    int m_SortingOrder = 0;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    MaterialPropertyBlock m_PropertyBlock;
};

}  // namespace eng
