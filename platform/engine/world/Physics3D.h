#pragma once
#include <optional>

#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"

namespace eng {

class Collider;

// Ray casts against the colliders of the scene (boxes and spheres).
class Physics3D {
public:
    struct Hit {
        Collider* collider = nullptr;
        base::Vector3 point;
        float distance = 0;
    };

    // The nearest enabled collider on an active object whose layer is in layerMask (bit n
    // for layer n) that the ray enters within maxDistance; nullopt when there is none or the
    // ray has no direction. Equal distances go to the collider that woke first.
    static std::optional<Hit> RayCast(const base::Ray& ray, float maxDistance, int layerMask);

    // Engine side: colliders join when they wake and leave when destroyed.
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
};

}  // namespace eng
