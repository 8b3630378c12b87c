#pragma once
#include "platform/engine/world/Collider.h"

namespace eng {

// A box of `size` around the centre, in the object's local space.
class BoxCollider final : public Collider {
public:
    base::Vector3 Size() const { return m_Size; }
    // Negative sizes count as their magnitude.
    void SetSize(base::Vector3 size);

    std::optional<float> Intersect(const base::Ray& ray, float maxDistance) const override;

    static void RegisterType();

private:
    base::Vector3 m_Size = base::Vector3::One();
};

}  // namespace eng
