/*
 * Starts three loads and waits for them by polling. OnEnter subscribes to the bus, makes a new
 * entry token and starts a configuration, a dictionary and a font load, each of which first puts a
 * false flag into m_LoadedFlag. The configuration and dictionary report through bus events
 * filtered by IsOurs, the font through its own callbacks guarded by the token. Success handlers
 * turn their flag true, and OnUpdate moves on to ProcedureLua once no false flag is left. A
 * failure leaves its flag false, so the procedure stays here.
 */
#include "shell/ProcedurePreload.h"

#include "platform/engine/assets/Font.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/events/LoadConfigFailureEventArgs.h"
#include "platform/framework/events/LoadConfigSuccessEventArgs.h"
#include "platform/framework/events/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/events/LoadDictionarySuccessEventArgs.h"
#include "scripting/UGuiForm.h"
#include "shell/AssetUtility.h"
#include "shell/CheckVersionComponent.h"
#include "shell/ConfigExtension.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "shell/LocalizationExtension.h"
#include "shell/ProcedureLua.h"

namespace GameMain::Runtime {

namespace {

// A start-up that can not go on must not wait for ever without a word to the player.
void ShowFailure() {
    // Without an update screen nothing is shown.
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->RequestFailure();
}

// Font flags are keyed by font name, not by asset name as the other two are: "MainFont" gives
// "Font.MainFont".
std::string FontKey(std::string_view fontName) { return "Font." + std::string(fontName); }

}  // namespace

void ProcedurePreload::OnEnter(fw::Fsm&) {
    // Comes before the loads, so that no event they raise is missed.
    SetSubscribed(true);
    // Cleared on entry rather than on leaving, so LoadedFlags() still shows the outcome after the
    // procedure has ended.
    m_LoadedFlag.clear();
    // Must exist before LoadFont, which takes a weak reference to it; otherwise the font callbacks
    // would do nothing and the font's flag would stay false.
    m_Entry = std::make_shared<ProcedurePreload*>(this);
    LoadConfig(DefaultConfigName);
    LoadDictionary(StaticTextDictionaryName);
    LoadFont(MainFontName);
    // No data table is preloaded: the list of data tables is empty.
}

void ProcedurePreload::OnUpdate(fw::Fsm& fsm, float, float) {
    // An empty map would pass at once, but OnEnter has put in three false flags by then. With
    // configuration and dictionary loaded and the font pending, "Font.MainFont" is still false and
    // the wait goes on.
    for (const auto& [name, loaded] : m_LoadedFlag)
        if (!loaded) return;
    fsm.ChangeState<ProcedureLua>();
}

void ProcedurePreload::OnLeave(fw::Fsm&, bool) {
    SetSubscribed(false);
    // From here on a late font callback fails to lock its weak reference and returns without
    // touching the procedure.
    m_Entry.reset();
}

// One list serves both directions, so a handler added here is also removed again in OnLeave. Does
// nothing without an event component.
void ProcedurePreload::SetSubscribed(bool subscribe) {
    fw::EventModule* bus = GameEntry::Event();
    if (!bus) return;
    auto set = [&](int id, const fw::EventHandler& handler) {
        subscribe ? bus->Subscribe(id, handler) : bus->Unsubscribe(id, handler);
    };
    set(fw::LoadConfigSuccessEventArgs::EventId, fw::EventHandler::Of<&ProcedurePreload::OnLoadConfigSuccess>(this));
    set(fw::LoadConfigFailureEventArgs::EventId, fw::EventHandler::Of<&ProcedurePreload::OnLoadConfigFailure>(this));
    set(fw::LoadDictionarySuccessEventArgs::EventId,
        fw::EventHandler::Of<&ProcedurePreload::OnLoadDictionarySuccess>(this));
    set(fw::LoadDictionaryFailureEventArgs::EventId,
        fw::EventHandler::Of<&ProcedurePreload::OnLoadDictionaryFailure>(this));
}

bool ProcedurePreload::IsOurs(const std::any& userData) const {
    // The pointer form of any_cast gives null, not an exception, for an empty value or another
    // type. The type must match exactly: a void* or base class pointer to this same object is not
    // accepted.
    const auto* requester = std::any_cast<ProcedurePreload*>(&userData);
    return requester && *requester == this;
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
    // Set before the load starts, since a load that finished within the call would otherwise have
    // its true overwritten. The key must equal the asset name in the success event; a different
    // name would add a second entry and leave this one false.
    m_LoadedFlag[AssetUtility::GetConfigAsset(configName)] = false;
    ConfigExtension::LoadConfig(GameEntry::Config(), configName, this);
    if (!GameEntry::Config()) ShowFailure();
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
    m_LoadedFlag[AssetUtility::GetDictionaryAsset(dictionaryName)] = false;
    LocalizationExtension::LoadDictionary(GameEntry::Localization(), dictionaryName, this);
    if (!GameEntry::Localization()) ShowFailure();
}

void ProcedurePreload::LoadFont(std::string_view fontName) {
    m_LoadedFlag[FontKey(fontName)] = false;
    std::string assetName = AssetUtility::GetFontAsset(fontName);
    fw::ResourceModule* resource = GameEntry::Resource();
    // Takes the same path as a failed load, so the log line and the failure panel are the same.
    if (!resource) {
        OnLoadFontFailure(std::string(fontName), assetName, "There is no resource component.");
        return;
    }
    // Weak, so that callbacks still held by the resource module do not prolong the entry. The name
    // is copied into them because the string_view may not outlive this call.
    std::weak_ptr<ProcedurePreload*> entry = m_Entry;
    fw::ResourceModule::LoadAssetCallbacks callbacks;
    callbacks.onSuccess = [entry, name = std::string(fontName)](const std::string&,
                                                                 const std::shared_ptr<eng::Asset>& asset, float,
                                                                 const std::any&) {
        if (auto self = entry.lock()) (*self)->OnLoadFontSuccess(name, asset);
    };
    callbacks.onFailure = [entry, name = std::string(fontName)](const std::string& path, fw::LoadResourceStatus,
                                                                 const std::string& message, const std::any&) {
        if (auto self = entry.lock()) (*self)->OnLoadFontFailure(name, path, message);
    };
    resource->LoadAsset(std::move(assetName), fw::AssetType::Font, Constant::AssetPriority::FontAsset,
                        std::move(callbacks), this);
}

void ProcedurePreload::OnLoadConfigSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadConfigSuccessEventArgs&>(e);
    // Checked before the flag is written: a configuration loaded for another requester would
    // otherwise add an entry of its own.
    if (!IsOurs(ne.userData)) return;
    m_LoadedFlag[ne.configAssetName] = true;
    fw::Log::Info("Load config '{0}' OK.", ne.configAssetName);
}

void ProcedurePreload::OnLoadConfigFailure(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadConfigFailureEventArgs&>(e);
    if (!IsOurs(ne.userData)) return;
    fw::Log::Error("Can not load config '{0}' with error message '{1}'.", ne.configAssetName, ne.errorMessage);
    // The flag stays false, which keeps OnUpdate from starting the scripts.
    ShowFailure();
}

void ProcedurePreload::OnLoadDictionarySuccess(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDictionarySuccessEventArgs&>(e);
    if (!IsOurs(ne.userData)) return;
    m_LoadedFlag[ne.dictionaryAssetName] = true;
    fw::Log::Info("Load dictionary '{0}' OK.", ne.dictionaryAssetName);
}

void ProcedurePreload::OnLoadDictionaryFailure(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadDictionaryFailureEventArgs&>(e);
    if (!IsOurs(ne.userData)) return;
    fw::Log::Error("Can not load dictionary from '{0}' with error message '{1}'.", ne.dictionaryAssetName,
                   ne.errorMessage);
    ShowFailure();
}

void ProcedurePreload::OnLoadFontSuccess(const std::string& fontName, const std::shared_ptr<eng::Asset>& asset) {
    m_LoadedFlag[FontKey(fontName)] = true;
    // Kept by the form base, not unloaded: every form draws with it.
    UGuiForm::SetMainFont(std::dynamic_pointer_cast<eng::Font>(asset));
    fw::Log::Info("Load font '{0}' OK.", fontName);
}

void ProcedurePreload::OnLoadFontFailure(const std::string& fontName, const std::string& assetName,
                                         const std::string& errorMessage) {
    fw::Log::Error("Can not load font '{0}' from '{1}' with error message '{2}'.", fontName, assetName, errorMessage);
    ShowFailure();
}

}  // namespace GameMain::Runtime
