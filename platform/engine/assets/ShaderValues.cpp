/*
 * Keeps floats and colours in two separate lists searched from the front, so one name can hold
 * both a float and a colour.
 */
#include "platform/engine/assets/ShaderValues.h"

#include <algorithm>

namespace eng {

namespace {
// List deduces const as well, so the getters and SetNamed share one search.
template <typename List>
auto FindNamed(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [name](const auto& p) { return p.first == name; });
}
// An existing name is overwritten in place and keeps its position: setting a to 1, b to 2 and then
// a to 3 leaves a = 3 before b = 2.
template <typename V>
void SetNamed(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
    auto it = FindNamed(list, name);
    if (it != list.end()) it->second = value;
    else list.emplace_back(std::string(name), value);
}
}  // namespace

bool ShaderValues::HasFloat(std::string_view name) const { return FindNamed(m_Floats, name) != m_Floats.end(); }
bool ShaderValues::HasColor(std::string_view name) const { return FindNamed(m_Colors, name) != m_Colors.end(); }

float ShaderValues::GetFloat(std::string_view name) const {
    auto it = FindNamed(m_Floats, name);
    return it == m_Floats.end() ? 0.0f : it->second;
}
void ShaderValues::SetFloat(std::string_view name, float value) { SetNamed(m_Floats, name, value); }

base::Color ShaderValues::GetColor(std::string_view name) const {
    auto it = FindNamed(m_Colors, name);
    return it == m_Colors.end() ? base::Color::Clear() : it->second;
}
void ShaderValues::SetColor(std::string_view name, base::Color value) { SetNamed(m_Colors, name, value); }

void ShaderValues::Clear() {
    m_Floats.clear();
    m_Colors.clear();
}

}  // namespace eng
