#include "scripting/VariableArray.h"

#include <lua.hpp>

#include <string>

#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"

namespace GameMain::Runtime {

namespace {

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlank = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kBlank);
    return s.substr(first, last - first + 1);
}

}  // namespace

std::optional<VariableValue> VariableArray::Get(std::string_view name) const {
    for (const Variable& v : variables)
        if (v.name == name) return v.GetValue();
    return std::nullopt;
}

void VariableArray::InjectInto(const luab::LuaTable& table, std::string_view owner) const {
    lua_State* L = table.L();
    if (!L) return;
    for (const Variable& v : variables) {
        std::string_view name = Trim(v.name);
        if (name.empty()) continue;
        std::optional<VariableValue> value = v.GetValue();
        if (!value) {
            fw::Log::Error("Variable '{0}' of '{1}' has the unknown kind {2}; it is not injected.", v.name, owner,
                           static_cast<int>(v.variableType));
            continue;
        }
        table.Push(L);
        lua_pushlstring(L, name.data(), name.size());
        std::visit([L](const auto& x) { luab::Push(L, x); }, *value);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

}  // namespace GameMain::Runtime
