#pragma once
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class GameObject;
class Transform;

// Object trees as JSON: {"name", "active", "layer", "id", "components": [{"type", "fields"}],
// "children": [...]}. Unknown component types and fields are logged and skipped.
class Templates {
public:
    using Json = nlohmann::ordered_json;

    // Builds the tree under parent (local values kept). Every object and field exists
    // before the first hook; then Awake/OnEnable run in pre-order where due.
    // Null (logged) for a tree that is not an object.
    static GameObject* Instantiate(const Json& tree, Transform* parent);
    // The tree of a live object, its registered components and their fields; references
    // into the tree become template ids, others stay on the live object.
    static Json Capture(const GameObject& object);
    // Parses a JSON file; nullopt (logged) when it is unreadable or malformed.
    static std::optional<Json> ReadFile(const std::string& fullPath);
};

}  // namespace eng
