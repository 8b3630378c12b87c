#pragma once
#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// A capsule collider kept as plain state: nothing collides with it.
class CapsuleCollider final : public ScriptComponent {
public:
    base::Vector3 center;
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 x, 1 y, 2 z
    bool isTrigger = false;
};

}  // namespace eng
