#pragma once
#include "platform/base/Vector3.h"

namespace base {

// A half-line from origin along direction (a unit vector, or zero for no direction).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace base
