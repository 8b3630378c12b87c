#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Color.h"

namespace eng {

// Named shader floats and colours, in the order they were first set. A name never set reads
// as 0 or a clear colour.
class ShaderValues {
public:
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    base::Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, base::Color value);
    bool Empty() const { return m_Floats.empty() && m_Colors.empty(); }
    void Clear();

    const std::vector<std::pair<std::string, float>>& Floats() const { return m_Floats; }
    const std::vector<std::pair<std::string, base::Color>>& Colors() const { return m_Colors; }

private:
    std::vector<std::pair<std::string, float>> m_Floats;
    std::vector<std::pair<std::string, base::Color>> m_Colors;
};

}  // namespace eng
