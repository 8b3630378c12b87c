#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/Procedure.h"

namespace eng {
class Asset;
class Font;
}  // namespace eng

namespace fw {
class GameEventArgs;
enum class LoadResourceStatus;
}  // namespace fw

namespace GameMain::Runtime {

// Loads the default configuration, the "StaticText" dictionary and the main font, then hands
// over to the script start. A load that fails is logged and shows the update screen's
// failure panel; nothing retries by itself.
class ProcedurePreload final : public fw::Procedure {
public:
    static constexpr std::string_view DefaultConfigName = "DefaultConfig";
    static constexpr std::string_view StaticTextDictionaryName = "StaticText";
    static constexpr std::string_view MainFontName = "MainFont";

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

    // Requested item -> loaded.
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

private:
    void LoadConfig(std::string_view configName);
    void LoadDictionary(std::string_view dictionaryName);
    void LoadFont(std::string_view fontName);
    bool IsOurs(const std::any& userData) const;
    void SetSubscribed(bool subscribe);

    void OnLoadConfigSuccess(const void* sender, const fw::GameEventArgs& e);
    void OnLoadConfigFailure(const void* sender, const fw::GameEventArgs& e);
    void OnLoadDictionarySuccess(const void* sender, const fw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const void* sender, const fw::GameEventArgs& e);
    void OnLoadFontSuccess(const std::string& fontName, const std::shared_ptr<eng::Asset>& asset);
    void OnLoadFontFailure(const std::string& fontName, const std::string& assetName, const std::string& errorMessage);

    std::map<std::string, bool> m_LoadedFlag;
    // Lives for one entry; font callbacks of an earlier entry, or of a destroyed procedure, find it gone.
    std::shared_ptr<ProcedurePreload*> m_Entry;
};

}  // namespace GameMain::Runtime
