#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/templates/FieldCodec.h"
#include "platform/lua/LuaTable.h"
#include "scripting/Variable.h"

namespace GameMain::Runtime {

// The designer variables of one form or widget, in the designer's order; a template field
// written as the list of its records.
class VariableArray {
public:
    VariableArray() = default;
    explicit VariableArray(std::vector<Variable> list) : variables(std::move(list)) {}

    const std::vector<Variable>& Variables() const { return variables; }
    const Variable& operator[](size_t index) const { return variables[index]; }
    size_t Count() const { return variables.size(); }
    // The value of the first variable with that name; nullopt when there is none (or its kind
    // is unknown).
    std::optional<VariableValue> Get(std::string_view name) const;
    std::vector<Variable> ToArray() const { return variables; }

    // Sets, in order, the table's field named by each variable's trimmed name to its value; a
    // blank name is skipped, and so is a variable of an unknown kind (logged with its name and
    // `owner`). A later variable of the same name wins.
    void InjectInto(const luab::LuaTable& table, std::string_view owner) const;

    std::vector<Variable> variables;
};

}  // namespace GameMain::Runtime

namespace eng {

template <>
struct FieldCodec<GameMain::Runtime::VariableArray> {
    static bool Read(const FieldContext::Json& j, GameMain::Runtime::VariableArray& out, const FieldContext& ctx) {
        return FieldCodec<std::vector<GameMain::Runtime::Variable>>::Read(j, out.variables, ctx);
    }
    static FieldContext::Json Write(const GameMain::Runtime::VariableArray& value, const FieldContext& ctx) {
        return FieldCodec<std::vector<GameMain::Runtime::Variable>>::Write(value.variables, ctx);
    }
};

}  // namespace eng
