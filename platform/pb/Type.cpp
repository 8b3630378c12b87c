#include "platform/pb/Type.h"

#include <algorithm>

#include "platform/pb/WireReader.h"

namespace pb {

const Field* Type::FindLargeField(uint32_t number) const {
    auto it = std::lower_bound(fields.begin(), fields.end(), number,
                               [](const Field& f, uint32_t n) { return f.number < n; });
    return it != fields.end() && it->number == number ? &*it : nullptr;
}

const Field* Type::FindField(std::string_view fieldName) const {
    for (const Field& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const EnumValue* Type::FindValue(int32_t number) const {
    auto it = std::lower_bound(valueOrder.begin(), valueOrder.end(), number,
                               [this](int i, int32_t n) { return values[static_cast<size_t>(i)].number < n; });
    if (it == valueOrder.end() || values[static_cast<size_t>(*it)].number != number) return nullptr;
    return &values[static_cast<size_t>(*it)];
}

const EnumValue* Type::FindValue(std::string_view valueName) const {
    for (const EnumValue& v : values) {
        if (v.name == valueName) return &v;
    }
    return nullptr;
}

bool Field::IsMap() const {
    return label == Label::Repeated && type == FieldType::Message && sub && sub->defined &&
           sub->kind == TypeKind::Map;
}

}  // namespace pb
