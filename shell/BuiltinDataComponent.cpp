/*
 * Loads up to three text assets named by scene fields: the quality table in Awake, the build data
 * and default dictionary when their Init methods are called. One helper resolves and reads the
 * files. The two parsed records stay in optionals, which the accessors show as pointers, so
 * callers must check for null after a logged failure.
 */
#include "shell/BuiltinDataComponent.h"

#include "platform/framework/AtomicFile.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Log.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {

// The text of a text asset; nullopt when the field is empty or the file is missing.
std::optional<std::string> ReadTextAsset(const std::string& assetPath) {
    // Tested first because GetAssetFile logs an error for an empty path, and a field left blank
    // should not cause one here.
    if (assetPath.empty()) return std::nullopt;
    std::optional<std::string> file = AssetUtility::GetAssetFile(assetPath);
    if (!file) return std::nullopt;
    return fw::AtomicFile::Read(*file);
}

}  // namespace

void BuiltinDataComponent::Awake() {
    ModuleComponent::Awake();
    // A blank field means there is no quality table, which is not an error; a named table that
    // fails to load is one.
    if (m_DeviceModelConfigAsset.empty()) return;
    std::optional<std::string> text = ReadTextAsset(m_DeviceModelConfigAsset);
    if (text) m_DeviceModelConfig = fw::Json::ToObject<GameMain::Runtime::DeviceModelConfig>(*text);
    // Covers a refused path, a missing file and text that does not parse, since the optional is
    // empty after each.
    if (!m_DeviceModelConfig) fw::Log::Error("Can not load device model config '{0}'.", m_DeviceModelConfigAsset);
}

void BuiltinDataComponent::InitBuildInfo() {
    std::optional<std::string> text = ReadTextAsset(m_BuildInfoTextAsset);
    if (!text || text->empty()) {
        // Without build data there is no bridge address, so start-up cannot go on: an error.
        fw::Log::Error("Build info can not be found or empty.");
        return;
    }
    // Replaces the earlier record even when parsing fails, so pointers taken from BuildInfo()
    // should not be kept across another call.
    m_BuildInfo = fw::Json::ToObject<GameMain::Runtime::BuildInfo>(*text);
    if (!m_BuildInfo) fw::Log::Error("Parse build info failure.");
}

void BuiltinDataComponent::InitDefaultDictionary() {
    std::optional<std::string> text = ReadTextAsset(m_DefaultDictionaryTextAsset);
    if (!text || text->empty()) {
        fw::Log::Info("Default dictionary can not be found or empty.");
        return;
    }
    fw::LocalizationModule* localization = GameEntry::Localization();
    // A missing localization component gives the same warning as text that does not parse.
    if (!localization || !localization->ParseData(*text)) fw::Log::Warning("Parse default dictionary failure.");
}

}  // namespace GameMain::Runtime
