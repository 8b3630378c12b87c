#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/base/Vector4.h"
#include "platform/engine/Ref.h"
#include "platform/engine/templates/FieldCodec.h"
#include "scripting/VariableType.h"

namespace GameMain::Runtime {

// A variable's value as scripts get it: the referenced object for the object kinds, else the
// value read from dataValue.
using VariableValue = std::variant<eng::Ref<eng::Object>, bool, int32_t, float, std::string, base::Color,
                                   base::Vector2, base::Vector3, base::Vector4>;

// One named designer value of a form or a widget, stored with its template.
struct Variable {
    std::string name;
    eng::Ref<eng::Object> objectValue;
    std::string dataValue;
    VariableType variableType = VariableType::Object;

    // Nullopt for a kind this build does not know.
    std::optional<VariableValue> GetValue() const;
    // Stores the value and the kind it stands for (an object as Object).
    void SetValue(const VariableValue& value);
};

}  // namespace GameMain::Runtime

namespace eng {

// {"name", "objectValue": null | {"ref": id[, "component": "T"]}, "dataValue", "variableType"}.
template <>
struct FieldCodec<GameMain::Runtime::Variable> {
    static bool Read(const FieldContext::Json& j, GameMain::Runtime::Variable& out, const FieldContext& ctx);
    static FieldContext::Json Write(const GameMain::Runtime::Variable& value, const FieldContext& ctx);
};

}  // namespace eng
