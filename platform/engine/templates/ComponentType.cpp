/*
 * Finds a component type's fields and methods by exact, case-sensitive name in registration order;
 * the first match wins, and null means none.
 */
#include "platform/engine/templates/ComponentType.h"

namespace eng {

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const ComponentType::Method* ComponentType::FindMethod(std::string_view methodName) const {
    for (const Method& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

}  // namespace eng
