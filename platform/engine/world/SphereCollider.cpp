/*
 * Finds where a ray enters a sphere by projecting the centre onto the ray and stepping back half
 * the chord, all in world space.
 */
#include "platform/engine/world/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

void SphereCollider::SetRadius(float radius) { m_Radius = std::fabs(radius); }

std::optional<float> SphereCollider::Intersect(const base::Ray& ray, float maxDistance) const {
    const Transform* t = GetTransform();
    base::Vector3 scale = t->LossyScale();
    float radius = m_Radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    base::Vector3 toCenter = t->TransformPoint(Center()) - ray.origin;
    float along = base::Vector3::Dot(toCenter, ray.direction);
    // This needs a unit direction. With the centre 5 ahead and 3 aside and a radius of 5, along is
    // 5, apart is 34 - 25 = 9, half is 4 and the ray enters at 1.
    float apart = toCenter.SqrMagnitude() - along * along;  // squared distance of the centre from the line
    float r2 = radius * radius;
    // Has to come before the root, which would be NaN for a negative r2 - apart; a ray that just
    // touches passes with half at 0.
    if (apart > r2) return std::nullopt;
    float half = std::sqrt(r2 - apart);
    float enter = along - half;
    if (enter < 0) {
        if (along + half < 0) return std::nullopt;  // behind the ray
        enter = 0;                                  // the ray starts inside
    }
    if (enter > maxDistance) return std::nullopt;
    return enter;
}

void SphereCollider::RegisterType() {
    auto builder = ComponentTypes::Register<SphereCollider>("SphereCollider");
    ColliderFields(builder).Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

}  // namespace eng
