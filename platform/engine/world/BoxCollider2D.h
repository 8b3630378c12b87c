#pragma once
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {

// An axis-aligned box for the 2D ray casts: centred on the object's world position plus
// offset, in world axes (rotation and scale play no part). Its layer is its object's.
class BoxCollider2D final : public ScriptComponent {
public:
    base::Vector2 offset;
    base::Vector2 size{1, 1};

    // The enabled colliders on active objects, in creation order.
    static std::vector<BoxCollider2D*> Live();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
