#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/framework/ModuleComponent.h"

namespace fw {

// The player's settings, kept in <read-write folder>/Settings.json. Loaded in Awake; Save
// replaces the file atomically. A getter whose value has another kind gives the default.
class SettingModule final : public ModuleComponent {
public:
    static constexpr const char* FileName = "Settings.json";

    int Count() const { return static_cast<int>(m_Settings.size()); }
    bool HasSetting(std::string_view name) const;
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings() { m_Settings = nlohmann::ordered_json::object(); }

    bool GetBool(std::string_view name, bool defaultValue = false) const;
    void SetBool(std::string_view name, bool value);
    int GetInt(std::string_view name, int defaultValue = 0) const;
    void SetInt(std::string_view name, int value);
    // Whole numbers read as floats too.
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
    // Infinities and NaN are refused (logged): JSON cannot hold them.
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name, std::string defaultValue = {}) const;
    void SetString(std::string_view name, std::string value);

    // False (logged) when the file could not be written; the previous file is then intact.
    bool Save();
    int SaveCount() const { return m_SaveCount; }
    const std::string& FilePath() const { return m_FilePath; }

protected:
    void Awake() override;

private:
    const nlohmann::ordered_json* Find(std::string_view name) const;
    void Load();

    nlohmann::ordered_json m_Settings = nlohmann::ordered_json::object();
    std::string m_FilePath;
    int m_SaveCount = 0;
};

}  // namespace fw
