#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/framework/ModuleComponent.h"

namespace fw {

// Named configuration values. ReadData loads a text asset of "name<TAB>value" lines (empty
// lines and lines starting with '#' are skipped) and answers on the event bus with
// LoadConfigSuccessEventArgs or LoadConfigFailureEventArgs. Getters of a missing value, or
// of one that does not read as the kind asked for, give the default.
class ConfigModule final : public ModuleComponent {
public:
    void ReadData(std::string configAssetName, int priority, std::any userData = {});
    // Adds every line of the text; false (logged) at the first malformed or duplicate line,
    // with the lines before it kept.
    bool ParseData(std::string_view text);

    // False for an empty or duplicate name.
    bool AddConfig(std::string name, std::string value);
    bool HasConfig(std::string_view name) const;
    bool RemoveConfig(std::string_view name);
    void RemoveAllConfigs() { m_Configs.clear(); }
    int Count() const { return static_cast<int>(m_Configs.size()); }

    // "true" or "false" in any case.
    bool GetBool(std::string_view name, bool defaultValue = false) const;
    int GetInt(std::string_view name, int defaultValue = 0) const;
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view name, std::string defaultValue = {}) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const std::string* Find(std::string_view name) const;

    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_Configs;
};

}  // namespace fw
