#pragma once
#include "platform/base/Vector3.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// A character controller kept as plain state: there is no physics to move it through.
class CharacterController final : public ScriptComponent {
public:
    base::Vector3 center;
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;
    float stepOffset = 0.3f;
};

}  // namespace eng
