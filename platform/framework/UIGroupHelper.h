#pragma once
#include "platform/engine/ScriptComponent.h"

namespace fw {

// What a group's object carries to place the group among the others (a canvas sorting
// order, say). The forms module adds one of the type its scene names to each group's object.
class UIGroupHelper : public eng::ScriptComponent {
public:
    virtual void SetDepth(int depth) = 0;

protected:
    UIGroupHelper() = default;
};

}  // namespace fw
