#pragma once
#include "platform/engine/world/Collider.h"

namespace eng {

// A ball around the centre; its radius grows with the largest of the object's scales.
class SphereCollider final : public Collider {
public:
    float Radius() const { return m_Radius; }
    // Negative radii count as their magnitude.
    void SetRadius(float radius);

    std::optional<float> Intersect(const base::Ray& ray, float maxDistance) const override;

    static void RegisterType();

private:
    float m_Radius = 0.5f;
};

}  // namespace eng
