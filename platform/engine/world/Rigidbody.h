#pragma once
#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// A rigid body kept as plain state: bodies are not simulated.
class Rigidbody final : public ScriptComponent {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    base::Vector3 velocity;
};

}  // namespace eng
