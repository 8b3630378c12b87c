#pragma once
#include "platform/engine/assets/ShaderValues.h"

namespace eng {

// Values a renderer lays over its material for itself alone, leaving the shared material as
// it is (a skeleton's tint).
class MaterialPropertyBlock : public ShaderValues {};

}  // namespace eng
