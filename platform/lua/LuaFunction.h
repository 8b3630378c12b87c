#pragma once
#include <vector>

#include "platform/lua/LuaRef.h"

namespace luab {

// A reference to a script function.
class LuaFunction : public LuaRef {
public:
    LuaFunction() = default;
    // Empty unless `ref` holds a function.
    explicit LuaFunction(const LuaRef& ref);

    // Unprotected: a script error, or a call on a dead or empty reference, throws
    // ScriptError. Returns every result (defined in Convert.h).
    template <typename... Args>
    std::vector<LuaRef> Call(const Args&... args) const;
};

}  // namespace luab
