/*
 * Finds where an object's colour lives and reads or changes it there. Read and Write try the same
 * sources in the same order and stop at the first that applies, so a value read comes from a place
 * that a write changes. Reading looks at shared materials, while writing asks a renderer for its
 * own material first.
 */
#include "platform/tween/ObjectTint.h"

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/world/Renderer.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace tw {

namespace {
constexpr std::string_view kTintColor = "_TintColor";

// Takes one part from value and keeps the other, so a fade and a colour change can work on one
// object without undoing each other.
base::Color Mix(base::Color current, base::Color value, ObjectTint::Part part) {
    if (part == ObjectTint::Part::Alpha) return {current.r, current.g, current.b, value.a};
    return {value.r, value.g, value.b, current.a};
}

// The material colour the object itself offers, by name; empty when it offers none.
std::string_view MaterialSlot(const eng::Renderer& renderer) {
    const auto& material = renderer.SharedMaterial();
    if (!material) return {};
    if (material->HasColor(eng::Material::kMainColor)) return eng::Material::kMainColor;
    if (material->HasColor(kTintColor)) return kTintColor;
    return {};
}

// Calls fn on each direct child's renderer that has a material; false when there is none.
template <typename F>
bool EachChildRenderer(const eng::GameObject& object, F&& fn) {
    bool any = false;
    for (eng::Transform* child : object.GetTransform()->Children())
        if (auto* r = child->GetGameObject()->GetComponent<eng::Renderer>(); r && r->SharedMaterial()) {
            fn(*r);
            any = true;
        }
    return any;
}
}  // namespace

std::optional<base::Color> ObjectTint::Read(const eng::GameObject& object) {
    if (auto* sprite = object.GetComponent<eng::SpriteRenderer>()) return sprite->Color();
    // A renderer whose material offers neither colour does not end the search; the children are
    // tried next.
    if (auto* renderer = object.GetComponent<eng::Renderer>())
        if (std::string_view slot = MaterialSlot(*renderer); !slot.empty())
            return renderer->SharedMaterial()->GetColor(slot);
    std::optional<base::Color> first;
    EachChildRenderer(object, [&first](eng::Renderer& child) {
        // One colour stands for all: with a red and a blue child, Read gives that of the first in
        // child order, though Write changes both.
        if (!first) first = child.SharedMaterial()->MainColor();
    });
    return first;
}

bool ObjectTint::Write(eng::GameObject& object, base::Color value, Part part) {
    if (auto* sprite = object.GetComponent<eng::SpriteRenderer>()) {
        sprite->SetColor(Mix(sprite->Color(), value, part));
        return true;
    }
    if (auto* renderer = object.GetComponent<eng::Renderer>())
        if (std::string_view slot = MaterialSlot(*renderer); !slot.empty()) {
            eng::Material& own = *renderer->OwnMaterial();
            own.SetColor(slot, Mix(own.GetColor(slot), value, part));
            return true;
        }
    return EachChildRenderer(object, [value, part](eng::Renderer& child) {
        // Each child blends with its own colour: an alpha of 0.5 leaves a red child red and a blue
        // one blue.
        eng::Material& own = *child.OwnMaterial();
        own.SetMainColor(Mix(own.MainColor(), value, part));
    });
}

}  // namespace tw
