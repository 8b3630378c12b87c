#include "scripting/Variable.h"

#include <type_traits>

#include "scripting/DataConverter.h"

namespace GameMain::Runtime {

std::optional<VariableValue> Variable::GetValue() const {
    switch (variableType) {
        case VariableType::Object:
        case VariableType::GameObject:
        case VariableType::Component: return VariableValue(objectValue);
        case VariableType::Boolean: return VariableValue(DataConverter::ToBoolean(dataValue));
        case VariableType::Integer: return VariableValue(DataConverter::ToInt32(dataValue));
        case VariableType::Float: return VariableValue(DataConverter::ToSingle(dataValue));
        case VariableType::String: return VariableValue(DataConverter::ToString(dataValue));
        case VariableType::Color: return VariableValue(DataConverter::ToColor(dataValue));
        case VariableType::Vector2: return VariableValue(DataConverter::ToVector2(dataValue));
        case VariableType::Vector3: return VariableValue(DataConverter::ToVector3(dataValue));
        case VariableType::Vector4: return VariableValue(DataConverter::ToVector4(dataValue));
    }
    return std::nullopt;
}

void Variable::SetValue(const VariableValue& value) {
    std::visit(
        [this](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, eng::Ref<eng::Object>>) {
                objectValue = v;
                dataValue.clear();
                variableType = VariableType::Object;
            } else {
                objectValue = nullptr;
                dataValue = DataConverter::GetString(v);
                if constexpr (std::is_same_v<V, bool>) variableType = VariableType::Boolean;
                else if constexpr (std::is_same_v<V, int32_t>) variableType = VariableType::Integer;
                else if constexpr (std::is_same_v<V, float>) variableType = VariableType::Float;
                else if constexpr (std::is_same_v<V, std::string>) variableType = VariableType::String;
                else if constexpr (std::is_same_v<V, base::Color>) variableType = VariableType::Color;
                else if constexpr (std::is_same_v<V, base::Vector2>) variableType = VariableType::Vector2;
                else if constexpr (std::is_same_v<V, base::Vector3>) variableType = VariableType::Vector3;
                else variableType = VariableType::Vector4;
            }
        },
        value);
}

}  // namespace GameMain::Runtime

namespace eng {

bool FieldCodec<GameMain::Runtime::Variable>::Read(const FieldContext::Json& j, GameMain::Runtime::Variable& out,
                                                  const FieldContext& ctx) {
    if (!j.is_object()) return false;
    GameMain::Runtime::Variable v;
    auto field = [&](const char* key, auto& member) {
        auto it = j.find(key);
        return it == j.end() || FieldCodec<std::decay_t<decltype(member)>>::Read(*it, member, ctx);
    };
    if (!field("name", v.name) || !field("objectValue", v.objectValue) || !field("dataValue", v.dataValue) ||
        !field("variableType", v.variableType))
        return false;
    out = std::move(v);
    return true;
}

FieldContext::Json FieldCodec<GameMain::Runtime::Variable>::Write(const GameMain::Runtime::Variable& value,
                                                                 const FieldContext& ctx) {
    return {{"name", value.name},
            {"objectValue", FieldCodec<Ref<Object>>::Write(value.objectValue, ctx)},
            {"dataValue", value.dataValue},
            {"variableType", static_cast<int>(value.variableType)}};
}

}  // namespace eng
