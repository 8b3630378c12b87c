/*
 * Holds plain pointers to the woken colliders and casts rays against them, leaving the geometry to
 * each collider's Intersect. RayCast filters by enabled state and layer before it asks for a
 * distance.
 */
#include "platform/engine/world/Physics3D.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/world/Collider.h"

namespace eng {

namespace {
// In waking order. Removal happens only in OnDestroy, never during a cast.
std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

std::optional<Physics3D::Hit> Physics3D::RayCast(const base::Ray& ray, float maxDistance, int layerMask) {
    if (ray.direction == base::Vector3::Zero() || !(maxDistance >= 0)) return std::nullopt;
    std::optional<Hit> nearest;
    for (Collider* c : Colliders()) {
        if (!c->IsActiveAndEnabled()) continue;
        int layer = c->GetGameObject()->Layer();
        // Shifting an int by a layer outside 0..31 is undefined, so such layers are skipped and no
        // mask reaches them.
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
        // The best distance so far becomes the limit, so farther shapes drop out early; an equal
        // distance can still come back, and the next line rejects it to keep the earlier collider.
        std::optional<float> d = c->Intersect(ray, nearest ? nearest->distance : maxDistance);
        if (!d || (nearest && *d >= nearest->distance)) continue;
        nearest = Hit{c, ray.GetPoint(*d), *d};
    }
    return nearest;
}

void Physics3D::Add(Collider* collider) { Colliders().push_back(collider); }

void Physics3D::Remove(Collider* collider) { std::erase(Colliders(), collider); }

}  // namespace eng
