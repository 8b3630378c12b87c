#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pb/Type.h"

namespace pb {

// The types loaded from binary FileDescriptorSets, by full name.
class Schema {
public:
    // Adds or replaces the types of a FileDescriptorSet. Malformed data changes nothing and
    // sets `errorOffset` to where reading failed. `loaded` receives the types defined.
    bool Load(std::string_view data, size_t& errorOffset, std::vector<Type*>& loaded);

    // A defined type by full name; the leading dot may be left out.
    Type* Find(std::string_view name) const;
    // The first defined type whose name sorts after `name` ("" starts), or null.
    const Type* Next(std::string_view name) const;

    void Clear();
    // Undefines one type; fields of other types that use it keep a valid (empty) target.
    bool Clear(std::string_view name);

private:
    Type& Obtain(const std::string& fullName);

    std::map<std::string, std::unique_ptr<Type>, std::less<>> m_Types;
    // The name looked up last, as spelled, and its type.
    mutable std::string m_LastName;
    mutable Type* m_Last = nullptr;
};

}  // namespace pb
