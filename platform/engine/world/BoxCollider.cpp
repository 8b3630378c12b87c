/*
 * Tests a world ray against a box by taking the ray into the object's local space and clipping it
 * against the three pairs of faces.
 */
#include "platform/engine/world/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Matrix4x4.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace eng {

// A negative size would put lo above hi in Intersect, so -2 is stored as 2.
void BoxCollider::SetSize(base::Vector3 size) { m_Size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}; }

std::optional<float> BoxCollider::Intersect(const base::Ray& ray, float maxDistance) const {
    // In the object's local space the box is axis-aligned; the mapping is affine, so the ray
    // parameter stays the world distance.
    base::Matrix4x4 toLocal = GetTransform()->WorldToLocal();
    if (toLocal == base::Matrix4x4::Zero()) return std::nullopt;  // scaled flat: nothing to hit
    base::Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
    // Not normalized again, which keeps the distances in world units. At scale 2, a unit direction
    // becomes 0.5 long; from world -5 (local -2.5) to the face at local -0.5 gives 2 / 0.5 = 4,
    // the world distance to -1.
    base::Vector3 direction = toLocal.MultiplyVector(ray.direction);
    base::Vector3 lo = Center() - m_Size * 0.5f;
    base::Vector3 hi = Center() + m_Size * 0.5f;
    // Starting at 0 makes a ray from inside the box hit at 0 and drops boxes behind the origin.
    float enter = 0;
    float leave = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // The ray runs parallel to these faces, so dividing is no use: it misses unless its origin
        // lies between them.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) return std::nullopt;
            continue;
        }
        float t0 = (l[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // The spans of all axes must overlap: 2 to 4 on x and 5 to 6 on y give enter 5 and leave
        // 4, a miss.
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

void BoxCollider::RegisterType() {
    auto builder = ComponentTypes::Register<BoxCollider>("BoxCollider");
    ColliderFields(builder).Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

}  // namespace eng
