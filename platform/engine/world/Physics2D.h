#pragma once
#include "platform/base/Vector2.h"

namespace eng {

class BoxCollider2D;

// 2D ray casts over the box colliders.
class Physics2D {
public:
    struct Hit {
        BoxCollider2D* collider = nullptr;  // null: nothing was hit
        base::Vector2 point;
        float distance = 0;
    };

    // The nearest collider whose layer is in layerMask that the ray from origin along
    // direction meets within distance (an origin inside a box hits it at 0); ties go to the
    // collider made first. A zero direction hits nothing.
    static Hit RayCast(base::Vector2 origin, base::Vector2 direction, float distance, int layerMask);
};

}  // namespace eng
