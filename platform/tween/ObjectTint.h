#pragma once
#include <optional>

#include "platform/base/Color.h"

namespace eng {
class GameObject;
}

namespace tw {

// The tint of a scene object, found in this order: its sprite renderer's colour; else its
// renderer's material colour "_Color"; else that material's "_TintColor"; else the material
// colour of each direct child that has a renderer. Writes go to the renderers' own
// materials, so objects sharing a material are not tinted with it.
class ObjectTint {
public:
    enum class Part { Alpha, Rgb };

    // The first tint found; nullopt when nothing on the object takes one.
    static std::optional<base::Color> Read(const eng::GameObject& object);
    // Sets the alpha, or the red, green and blue (alpha kept), everywhere the order picks.
    // False when nothing takes a tint.
    static bool Write(eng::GameObject& object, base::Color value, Part part);
};

}  // namespace tw
