#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ui/events/EventArg.h"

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

    // A method that persistent listeners of templates may call by name; call gets exactly
    // the arguments of params.
    struct Method {
        std::string name;
        std::vector<EventArgKind> params;
        std::function<void(Component&, const std::vector<EventArg>&)> call;
    };

    std::string name;
    std::type_index type = typeid(void);
    // Adds the component (or returns the one that always exists, for Transform).
    std::function<Component*(GameObject&)> create;
    bool (*matches)(const Component*) = nullptr;
    std::vector<Field> fields;
    std::vector<Method> methods;
    // Run on each component of this type that a template makes, once every field of the
    // template is read and before any hook: values derived from the fields (what an editor
    // would have worked out and stored with the scene).
    std::function<void(Component&)> afterRead;

    const Field* FindField(std::string_view fieldName) const;
    const Method* FindMethod(std::string_view methodName) const;
};

}  // namespace eng
