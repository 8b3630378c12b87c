#pragma once
#include "platform/base/Vector2.h"

namespace eng {

// A component that refines UI hits on its object and the objects below it (a mask with a
// hole lets touches through the hole).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(base::Vector2 screenPoint) const = 0;
};

}  // namespace eng
