/*
 * Casts a ray by testing every live 2D box in turn and keeping the nearest hit. RayCast scales the
 * direction to unit length first, so the t that Enter gives back is a distance in world units. The
 * tie rule rests on Live returning the boxes in creation order.
 */
#include "platform/engine/world/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/world/BoxCollider2D.h"

namespace eng {

namespace {
// Entry distance of the ray into the box along one axis pair (slab method); false on a miss.
bool Enter(base::Vector2 origin, base::Vector2 dir, base::Vector2 lo, base::Vector2 hi, float& t) {
    // Starting tMin at 0 cuts off what lies behind the origin and makes an origin inside the box
    // give 0.
    float tMin = 0, tMax = std::numeric_limits<float>::infinity();
    const float o[2] = {origin.x, origin.y}, d[2] = {dir.x, dir.y}, l[2] = {lo.x, lo.y}, h[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Without movement along this axis the ray can't cross its two sides, so it has to start
        // between them; dividing by zero would give infinities or NaN.
        if (d[axis] == 0) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float t1 = (l[axis] - o[axis]) / d[axis], t2 = (h[axis] - o[axis]) / d[axis];
        // A ray going down the axis meets the high side first: box 2..4, origin 6, direction -1
        // gives 4 and 2, swapped to enter at 2 and leave at 4.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    t = tMin;
    return true;
}
}  // namespace

Physics2D::Hit Physics2D::RayCast(base::Vector2 origin, base::Vector2 direction, float distance, int layerMask) {
    Hit best;
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The negated comparisons also turn away NaN.
    if (!(length > 0) || !(distance >= 0)) return best;
    base::Vector2 dir{direction.x / length, direction.y / length};
    float nearest = std::numeric_limits<float>::infinity();
    for (BoxCollider2D* c : BoxCollider2D::Live()) {
        GameObject* go = c->GetGameObject();
        if (!(layerMask & (1 << go->Layer()))) continue;
        base::Vector3 p = go->GetTransform()->Position();
        base::Vector2 centre{p.x + c->offset.x, p.y + c->offset.y};
        // Without the magnitude a negative size would put lo above hi, and Enter's test for a ray
        // without movement on that axis would fail for any origin.
        base::Vector2 half{std::abs(c->size.x) / 2, std::abs(c->size.y) / 2};
        float t = 0;
        if (!Enter(origin, dir, {centre.x - half.x, centre.y - half.y}, {centre.x + half.x, centre.y + half.y}, t))
            continue;
        if (t > distance || t >= nearest) continue;  // strict: the earlier collider keeps a tie
        nearest = t;
        best = {c, {origin.x + dir.x * t, origin.y + dir.y * t}, t};
    }
    return best;
}

}  // namespace eng
