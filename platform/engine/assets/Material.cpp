#include "platform/engine/assets/Material.h"

#include <algorithm>

namespace eng {

using Json = FieldContext::Json;

namespace {
template <typename List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}
template <typename V>
void SetNamed(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    auto it = FindNamed(list, name);
    if (it != list.end()) it->second = value;
    else list.emplace_back(std::string(name), value);
}
}  // namespace

std::shared_ptr<Material> Material::Create(std::string name) {
    return Track(std::shared_ptr<Material>(new Material({}, std::move(name))));
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = Create(Name());
    copy->m_Floats = m_Floats;
    copy->m_Colors = m_Colors;
    return copy;
}

bool Material::HasFloat(std::string_view name) const { return FindNamed(m_Floats, name) != m_Floats.end(); }
bool Material::HasColor(std::string_view name) const { return FindNamed(m_Colors, name) != m_Colors.end(); }

float Material::GetFloat(std::string_view name) const {
    auto it = FindNamed(m_Floats, name);
    return it == m_Floats.end() ? 0.0f : it->second;
}
void Material::SetFloat(std::string_view name, float value) { SetNamed(m_Floats, name, value); }

base::Color Material::GetColor(std::string_view name) const {
    auto it = FindNamed(m_Colors, name);
    return it == m_Colors.end() ? base::Color::Clear() : it->second;
}
void Material::SetColor(std::string_view name, base::Color value) { SetNamed(m_Colors, name, value); }

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& out,
                                                const FieldContext& ctx) {
    if (ReadNullOrLiveAsset(j, out)) return true;
    if (!j.is_object()) return false;
    // out is set only once the whole record has been read: a bad one leaves the field as it was.
    auto name = j.find("name");
    if (name != j.end() && !name->is_string()) return false;
    auto floats = j.find("floats");
    auto colors = j.find("colors");
    if (floats != j.end() && !floats->is_object()) return false;
    if (colors != j.end() && !colors->is_object()) return false;
    auto material = Material::Create(name != j.end() ? name->get<std::string>() : std::string());
    if (floats != j.end())
        for (auto& [key, value] : floats->items()) {
            float f = 0;
            if (!FieldCodec<float>::Read(value, f, ctx)) return false;
            material->SetFloat(key, f);
        }
    if (colors != j.end())
        for (auto& [key, value] : colors->items()) {
            base::Color c;
            if (!FieldCodec<base::Color>::Read(value, c, ctx)) return false;
            material->SetColor(key, c);
        }
    out = std::move(material);
    return true;
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value, const FieldContext& ctx) {
    if (!value) return nullptr;
    Json floats = Json::object();
    for (const auto& [key, f] : value->Floats()) floats[key] = FieldCodec<float>::Write(f, ctx);
    Json colors = Json::object();
    for (const auto& [key, c] : value->Colors()) colors[key] = FieldCodec<base::Color>::Write(c, ctx);
    return Json{{"name", value->Name()}, {"floats", std::move(floats)}, {"colors", std::move(colors)},
                {"live", value->Serial()}};
}

}  // namespace eng
