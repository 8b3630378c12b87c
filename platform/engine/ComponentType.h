#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Component;
class GameObject;
class FieldContext;

// A registered component class: how to make one and its named fields.
struct ComponentType {
    using Json = nlohmann::ordered_json;
    struct Field {
        std::string name;
        std::function<bool(Component&, const Json&, const FieldContext&)> read;
        std::function<Json(const Component&, const FieldContext&)> write;
    };

    std::string name;
    std::type_index type = typeid(void);
    // Adds the component (or returns the one that always exists, for Transform).
    std::function<Component*(GameObject&)> create;
    bool (*matches)(const Component*) = nullptr;
    std::vector<Field> fields;

    const Field* FindField(std::string_view fieldName) const;
};

}  // namespace eng
