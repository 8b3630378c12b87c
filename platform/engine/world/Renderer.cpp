/*
 * Manages the renderer's material, copied from the shared one only when OwnMaterial needs it, and
 * its place in Visibility's list.
 */
#include "platform/engine/world/Renderer.h"

#include "platform/engine/world/Visibility.h"

namespace eng {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    // Clearing the flag makes the next OwnMaterial call copy the new material.
    m_OwnsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    if (m_Material && !m_OwnsMaterial) {
        m_Material = m_Material->Clone();
        m_OwnsMaterial = true;
    }
    return m_Material;
}

void Renderer::Awake() { Visibility::Add(this); }

void Renderer::OnDestroy() { Visibility::Remove(this); }

}  // namespace eng
