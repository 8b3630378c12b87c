#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Color.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/ShaderValues.h"

namespace eng {

// Named shader values, floats and colours ("_ScrollX", "_Color", "_TintColor"), shared by
// every renderer that uses it; nothing is drawn. A value that was never set reads as 0 or
// a clear colour, and HasProperty tells which names are set.
class Material final : public Asset {
public:
    static std::shared_ptr<Material> Create(std::string name = {});
    // A ".mat" file: {"name": "Gray", "floats": {"_GrayScale": 0}, "colors": {"_Color": [1, 1, 1, 1]}}
    // (every member optional; the name defaults to the file's). Null (logged) when the file
    // is missing or not that JSON.
    static std::shared_ptr<Material> Load(const std::string& assetPath);
    // A new material with the same name and values, shared with nobody.
    std::shared_ptr<Material> Clone() const;

    bool HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name); }
    bool HasFloat(std::string_view name) const { return m_Values.HasFloat(name); }
    bool HasColor(std::string_view name) const { return m_Values.HasColor(name); }
    float GetFloat(std::string_view name) const { return m_Values.GetFloat(name); }
    void SetFloat(std::string_view name, float value) { m_Values.SetFloat(name, value); }
    base::Color GetColor(std::string_view name) const { return m_Values.GetColor(name); }
    void SetColor(std::string_view name, base::Color value) { m_Values.SetColor(name, value); }
    // The main colour, "_Color".
    base::Color MainColor() const { return GetColor(kMainColor); }
    void SetMainColor(base::Color value) { SetColor(kMainColor, value); }

    // In the order they were first set.
    const std::vector<std::pair<std::string, float>>& Floats() const { return m_Values.Floats(); }
    const std::vector<std::pair<std::string, base::Color>>& Colors() const { return m_Values.Colors(); }

    static constexpr std::string_view kMainColor = "_Color";

private:
    friend struct FieldCodec<std::shared_ptr<Material>>;
    Material(std::string path, std::string name) : Asset(std::move(path), std::move(name)) {}

    ShaderValues m_Values;
};

// Material fields of templates: null, {"live": serial} (a clone shares the live material),
// {"asset": "Assets/….mat"} (the file, see Load), or the material itself:
// {"name": "Sky", "floats": {"_ScrollX": 0}, "colors": {"_Color": [1, 1, 1, 1]}}.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const FieldContext::Json& j, std::shared_ptr<Material>& out, const FieldContext& ctx);
    static FieldContext::Json Write(const std::shared_ptr<Material>& value, const FieldContext& ctx);
    // The record form; the material takes `path` as its asset path.
    static bool ReadRecord(const FieldContext::Json& j, std::shared_ptr<Material>& out, const FieldContext& ctx,
                           std::string path);
};

}  // namespace eng
