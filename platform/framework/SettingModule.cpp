/*
 * Keeps the settings as one JSON object in memory, read from disk once in Awake and written back
 * only by Save. Setters replace whatever value a name had, whatever its kind, and getters check
 * the stored kind before converting, so a mismatch gives the default instead of an exception.
 * Changes not followed by a Save are lost when the process ends.
 */
#include "platform/framework/SettingModule.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/engine/App.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Json.h"
#include "platform/framework/Log.h"

namespace fw {

void SettingModule::Awake() {
    ModuleComponent::Awake();
    // The path has to be set before Load, which reads from it. Until then it is empty and Save
    // refuses to run.
    m_FilePath = (std::filesystem::path(eng::App::ReadWritePath()) / FileName).string();
    Load();
}

void SettingModule::Load() {
    // Starting from an empty object means both early returns below leave a usable store.
    m_Settings = nlohmann::ordered_json::object();
    std::optional<std::string> text = AtomicFile::Read(m_FilePath);
    if (!text) return;  // first run
    std::optional<nlohmann::ordered_json> tree = Json::Parse(*text);
    // Valid JSON with another root, such as an array, is refused too, because access by name needs
    // an object.
    if (!tree || !tree->is_object()) {
        // Kept on disk as it is until the next Save, so nothing is lost by reading it.
        Log::Error("Settings file '{0}' is corrupt; starting with no settings.", m_FilePath);
        return;
    }
    m_Settings = std::move(*tree);
}

// The pointer leads into m_Settings, so use it before anything is set, removed or loaded.
const nlohmann::ordered_json* SettingModule::Find(std::string_view name) const {
    auto it = m_Settings.find(name);
    return it == m_Settings.end() ? nullptr : &*it;
}

bool SettingModule::HasSetting(std::string_view name) const { return Find(name) != nullptr; }

bool SettingModule::RemoveSetting(std::string_view name) {
    auto it = m_Settings.find(name);
    if (it == m_Settings.end()) return false;
    m_Settings.erase(it);
    return true;
}

bool SettingModule::GetBool(std::string_view name, bool defaultValue) const {
    const auto* v = Find(name);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

void SettingModule::SetBool(std::string_view name, bool value) { m_Settings[std::string(name)] = value; }

int SettingModule::GetInt(std::string_view name, int defaultValue) const {
    const auto* v = Find(name);
    if (!v || !v->is_number_integer()) return defaultValue;
    // The parser stores non-negative whole numbers as unsigned and SetInt stores signed ones, so
    // both forms are range-checked. 3000000000 in the file gives the default rather than a wrapped
    // value, and so does 2.0, which is no integer kind.
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(i);
}

void SettingModule::SetInt(std::string_view name, int value) { m_Settings[std::string(name)] = value; }

float SettingModule::GetFloat(std::string_view name, float defaultValue) const {
    const auto* v = Find(name);
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

void SettingModule::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Setting '{0}' can not hold a value that is not finite.", name);
        return;
    }
    m_Settings[std::string(name)] = value;
}

std::string SettingModule::GetString(std::string_view name, std::string defaultValue) const {
    const auto* v = Find(name);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void SettingModule::SetString(std::string_view name, std::string value) {
    m_Settings[std::string(name)] = std::move(value);
}

bool SettingModule::Save() {
    if (m_FilePath.empty()) {
        Log::Error("Settings have no file to save to.");
        return false;
    }
    // The replace handler swaps invalid UTF-8 in a string for a replacement character; the default
    // handler would throw and nothing would be saved.
    if (!AtomicFile::Write(m_FilePath, m_Settings.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))) return false;
    ++m_SaveCount;
    return true;
}

}  // namespace fw
