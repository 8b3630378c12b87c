#pragma once
#include <optional>
#include <string_view>

#include "platform/lua/LuaRef.h"

namespace luab {

// A reference to a script table. Reads and writes are raw: they run no metamethods, so
// they cannot raise (defined in Convert.h).
class LuaTable : public LuaRef {
public:
    LuaTable() = default;
    // Empty unless `ref` holds a table.
    explicit LuaTable(const LuaRef& ref);

    template <typename T>
    std::optional<T> Get(std::string_view key) const;
    template <typename T>
    std::optional<T> Get(int index) const;
    template <typename V>
    void Set(std::string_view key, const V& value) const;
    template <typename V>
    void Set(int index, const V& value) const;
    // The border `#t`, 0 for a dead reference.
    int Length() const;
};

}  // namespace luab
