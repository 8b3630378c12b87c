#include "platform/engine/templates/ComponentTypes.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/base/TypeCache.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/BuiltinComponents.h"

namespace eng {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    // Every show looks its logic type up; a registration may move a type, so it clears this.
    base::TypeCache<const ComponentType*> found;
};

void RegisterTransform(Registry& registry) {
    auto type = std::make_unique<ComponentType>();
    type->name = "Transform";
    type->type = typeid(Transform);
    type->create = [](GameObject& go) -> Component* { return go.GetTransform(); };
    type->matches = [](const Component* c) { return dynamic_cast<const Transform*>(c) != nullptr; };
    // Euler angles are for hand-written trees; the exact rotation read after them wins.
    ComponentTypes::Builder<Transform>(*type)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
    registry.byType[type->type] = type.get();
    registry.byName.emplace(type->name, std::move(type));
}

Registry& TheRegistry() {
    static Registry registry = [] {
        Registry r;
        RegisterTransform(r);
        return r;
    }();
    return registry;
}

// The registry with the engine's own types. They register through Add, which calls this
// again: the flag is set first so that the nested calls go straight through.
Registry& Types() {
    static bool builtins = false;
    if (!builtins) {
        builtins = true;
        BuiltinComponents::Register();
    }
    return TheRegistry();
}
}  // namespace

ComponentType& ComponentTypes::Add(ComponentType type) {
    Registry& registry = Types();
    auto it = registry.byName.find(type.name);
    if (it == registry.byName.end()) {
        it = registry.byName.emplace(type.name, std::make_unique<ComponentType>()).first;
    } else {
        registry.byType.erase(it->second->type);
    }
    registry.found.Clear();
    *it->second = std::move(type);
    registry.byType[it->second->type] = it->second.get();
    return *it->second;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    Registry& registry = Types();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentTypes::FindFor(const Component& component) { return FindByType(typeid(component)); }

const ComponentType* ComponentTypes::FindByType(std::type_index type) {
    Registry& registry = Types();
    if (const ComponentType* const* found = registry.found.Find(type)) return *found;
    auto it = registry.byType.find(type);
    if (it == registry.byType.end()) return nullptr;
    registry.found.Put(type, it->second);
    return it->second;
}

}  // namespace eng
