#pragma once
#include <optional>

#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// Base of the shapes that Physics3D's rays hit. A shape sits in its object's local space
// (moved, turned and scaled with the object); it is hit only while the component is enabled
// and its object active.
class Collider : public ScriptComponent {
public:
    // The shape's centre in the object's local space.
    base::Vector3 Center() const { return m_Center; }
    void SetCenter(base::Vector3 center) { m_Center = center; }

    // Distance along the ray (a unit direction) to where it enters the shape, if that lies
    // within [0, maxDistance]; a ray starting inside hits at 0.
    virtual std::optional<float> Intersect(const base::Ray& ray, float maxDistance) const = 0;

protected:
    Collider() = default;
    void Awake() override;
    void OnDestroy() override;

    template <typename Builder>
    static Builder& ColliderFields(Builder& builder) {
        return builder.Property("center", &Collider::Center, &Collider::SetCenter);
    }

private:
    base::Vector3 m_Center;
};

}  // namespace eng
