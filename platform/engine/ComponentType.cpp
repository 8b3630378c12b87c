/*
 * A linear scan in list order: the first match wins, an unknown name gives null.
 */
#include "platform/engine/ComponentType.h"

namespace eng {

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

}  // namespace eng
