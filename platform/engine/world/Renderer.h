#pragma once
#include <memory>

#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/world/MaterialPropertyBlock.h"

namespace eng {

// Base of the things that would draw a scene object: a sorting order and a material.
// Nothing is drawn; the state is what scripts and tweens read and write. Once per frame the
// engine checks its box against every enabled camera's view (Visibility): its object's
// scripts get OnVisible when it comes into some view and OnInvisible when it has left them
// all (or stopped drawing: disabled, or its object deactivated).
class Renderer : public ScriptComponent {
public:
    // What it would draw, as a box in its object's local space.
    struct Box {
        base::Vector3 center;
        base::Vector3 extents;  // half the size along each axis
    };
    // By default a unit quad in the local XY plane, so that the object's scale sizes it.
    virtual Box LocalBox() const { return {{}, {0.5f, 0.5f, 0}}; }
    // In some enabled camera's view as of the last check.
    bool IsVisible() const { return m_Visible; }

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
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Visibility;
    bool m_Visible = false;
    int m_SortingOrder = 0;
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    MaterialPropertyBlock m_PropertyBlock;
};

}  // namespace eng
