#pragma once
#include "platform/engine/ScriptComponent.h"

namespace eng {

// A collider shaped like its object's mesh: kept as plain state, nothing collides with it
// (ray casts use boxes and spheres only).
class MeshCollider final : public ScriptComponent {
public:
    bool convex = false;
    bool isTrigger = false;
};

}  // namespace eng
