/*
 * Loads the listed Lua scripts, then starts the script VM and calls the entry function. OnEnter
 * requests the asset list; its success callback requests every script in it and records the cache
 * keys in m_LoadFlags, from which each script's success removes its own. OnUpdate polls until the
 * list has been handled and no key is left, then makes a single start attempt. Scene events lead
 * to the matching scene-change procedure for as long as this one is entered.
 */
#include "shell/ProcedureLua.h"

#include <exception>
#include <optional>

#include "platform/engine/App.h"
#include "platform/framework/BaseModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Json.h"
#include "platform/framework/LoadResourceStatus.h"
#include "platform/framework/Log.h"
#include "platform/framework/ResourceModule.h"
#include "scripting/LuaComponent.h"
#include "shell/AssetUtility.h"
#include "shell/AsseListConfig.h"
#include "shell/CheckVersionComponent.h"
#include "shell/GameEntry.h"
#include "shell/LoadSceneEventArgs.h"
#include "shell/LoadSingleSceneEventArgs.h"
#include "shell/ProcedureChangeSceneLoading.h"
#include "shell/ProcedureChangeSceneSingle.h"

namespace GameMain::Runtime {

namespace {

void ShowFailure() {
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) screen->RequestFailure();
}

bool EditorResourceMode() { return GameEntry::Base() && GameEntry::Base()->EditorResourceMode(); }

const char* StatusName(fw::LoadResourceStatus status) {
    switch (status) {
    case fw::LoadResourceStatus::Success: return "Success";
    case fw::LoadResourceStatus::NotExist: return "NotExist";
    case fw::LoadResourceStatus::NotReady: return "NotReady";
    case fw::LoadResourceStatus::DependencyError: return "DependencyError";
    case fw::LoadResourceStatus::TypeError: return "TypeError";
    case fw::LoadResourceStatus::AssetError: return "AssetError";
    }
    return "Unknown";
}

// `text` with every occurrence of `root` removed.
std::string RemoveAll(std::string_view text, std::string_view root) {
    std::string out;
    size_t from = 0;
    // Copies the text between matches and skips the matches: with root "a/", "a/b/a/c" gives
    // "b/c". The root must not be empty, since an empty match would never move the search on.
    for (size_t at = text.find(root); at != std::string_view::npos; at = text.find(root, from)) {
        out.append(text.substr(from, at - from));
        from = at + root.size();
    }
    out.append(text.substr(from));
    return out;
}

}  // namespace

std::string ProcedureLua::GetCacheKey(std::string_view path) {
    // The binding's root lies inside the script root, so it is tried first.
    if (path.find(ToLuaPath) != std::string_view::npos) return RemoveAll(path, ToLuaPath);
    if (path.find(LuaPath) != std::string_view::npos) return RemoveAll(path, LuaPath);
    fw::Log::Error("Lua script '{0}' is outside the script folders; it is cached under its full path.", path);
    return std::string(path);
}

void ProcedureLua::OnEnter(fw::Fsm& fsm) {
    owner = &fsm;
    // The load callbacks hold this weakly and lock it before use, so a load that finishes after
    // OnLeave, or belongs to an earlier entry, finds it expired and does nothing.
    m_Entry = std::make_shared<ProcedureLua*>(this);
    if (fw::EventModule* bus = GameEntry::Event()) {
        // Subscribed ahead of the early returns below, so scene events are handled in editor mode
        // and after a failed load too.
        bus->Subscribe(LoadSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureLua::OnLoadScene>(this));
        bus->Subscribe(LoadSingleSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureLua::OnLoadSingleScene>(this));
    }
    // There is no list to wait for and no key is recorded on this path, so the flag alone lets the
    // next OnUpdate start the scripts.
    if (eng::App::IsEditor() && EditorResourceMode()) {
        // The script host reads the project's script folders itself.
        m_LoadConfigFlags = true;
        return;
    }
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) {
        fw::Log::Error("Can not load the lua scripts without a script component.");
        ShowFailure();
        return;
    }
    std::weak_ptr<ProcedureLua*> entry = m_Entry;
    lua->LoadFile(
        AssetUtility::GetConfigAsset(LuaConfigName), std::string(LuaConfigName) + LuaComponent::LuaConfigExtInBundle,
        [entry](const std::string& fileName, const std::string& fileText) {
            if (auto self = entry.lock()) (*self)->OnLoadLuaConfigSuccess(fileName, fileText);
        },
        [entry](const std::string& fileName, fw::LoadResourceStatus status, const std::string& message) {
            if (auto self = entry.lock()) (*self)->OnLoadLuaConfigFailure(fileName, status, message);
        },
        false);
}

void ProcedureLua::OnLoadLuaConfigSuccess(const std::string& fileName, const std::string& fileText) {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) return;
    std::string text = fileText;
    // A list cached before comes back without its text.
    if (text.empty()) lua->GetScriptContent(fileName, text);
    std::optional<AsseListConfig> config = fw::Json::ToObject<AsseListConfig>(text);
    // A missing list is a failure, but an empty one is accepted: no key is recorded, and the next
    // OnUpdate goes on to start the scripts.
    if (!config || !config->list) {
        fw::Log::Error("Load AssetLuaConfig '{0}' failure. Error message is 'it is not a script asset list'.",
                       fileName);
        ShowFailure();
        return;
    }
    std::weak_ptr<ProcedureLua*> entry = m_Entry;
    for (const std::string& path : *config->list) {
        std::string key = GetCacheKey(path);
        // Recorded before the request, so that a callback arriving during LoadFile already finds
        // its key to erase. The name handed to that callback has to equal this key, or m_LoadFlags
        // never empties.
        m_LoadFlags.insert(key);
        lua->LoadFile(
            path, key,
            [entry](const std::string& name, const std::string&) {
                if (auto self = entry.lock()) (*self)->OnLoadLuaScriptSuccess(name);
            },
            [entry](const std::string& name, fw::LoadResourceStatus status, const std::string& message) {
                if (auto self = entry.lock()) (*self)->OnLoadLuaScriptFailure(name, status, message);
            },
            true);
    }
    // Set after the loop, once every key has been recorded, because OnUpdate takes an empty
    // m_LoadFlags as finished only together with this flag.
    m_LoadConfigFlags = true;
}

void ProcedureLua::OnLoadLuaConfigFailure(const std::string& fileName, fw::LoadResourceStatus status,
                                          const std::string& errorMessage) {
    fw::Log::Error("Load AssetLuaConfig '{0}' failure. Status is '{1}'. Error message is '{2}'.", fileName,
                   StatusName(status), errorMessage);
    ShowFailure();
}

void ProcedureLua::OnLoadLuaScriptSuccess(const std::string& fileName) { m_LoadFlags.erase(fileName); }

// The name stays in m_LoadFlags, so OnUpdate keeps returning early and one failed script holds
// back the start even when the others load.
void ProcedureLua::OnLoadLuaScriptFailure(const std::string& fileName, fw::LoadResourceStatus status,
                                          const std::string& errorMessage) {
    fw::Log::Error("Load lua script '{0}' failure. Status is '{1}'. Error message is '{2}'.", fileName,
                   StatusName(status), errorMessage);
    ShowFailure();
}

void ProcedureLua::OnUpdate(fw::Fsm&, float, float) {
    if (!m_LoadConfigFlags || !m_LoadFlags.empty() || m_StartAttempted) return;
    // Set before the attempt, so a failing start shows the failure once and is not repeated on
    // each update.
    m_StartAttempted = true;
    if (!StartScripts()) {
        ShowFailure();
        return;
    }
    if (CheckVersionComponent* screen = GameEntry::CheckVersion()) {
        fw::ResourceModule* resource = GameEntry::Resource();
        // In editor resource mode no version is passed to the screen, but its version and
        // background are still hidden.
        if (!EditorResourceMode() && resource)
            screen->SetVersion(resource->ApplicableGameVersion(), resource->InternalResourceVersion());
        screen->HideVersion();
        screen->HideBg();
    }
    m_ReadyEnterLogin = true;
}

// The order is fixed: the VM has to run before the entry file is executed, and that file has to
// define the entry function before it is called. A missing function and a std::exception from any
// of these steps both end as a logged error and false, so the caller has one kind of failure to
// handle.
bool ProcedureLua::StartScripts() {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua) {
        fw::Log::Error("Can not start the lua scripts without a script component.");
        return false;
    }
    try {
        lua->StartLuaVM();
        lua->DoFile(EntryFile);
        if (!lua->CallMethod(EntryTable, EntryFunction)) {
            fw::Log::Error("Can not start the game: the entry module '{0}' defines no function {1}.{2}.", EntryFile,
                           EntryTable, EntryFunction);
            return false;
        }
    } catch (const std::exception& e) {
        fw::Log::Error("Can not start the game: {0}", e.what());
        return false;
    }
    return true;
}

// Clearing the keys keeps unfinished loads from holding up a later entry, and resetting m_Entry
// silences their callbacks.
void ProcedureLua::OnLeave(fw::Fsm&, bool) {
    m_LoadFlags.clear();
    m_Entry.reset();
    if (fw::EventModule* bus = GameEntry::Event()) {
        bus->Unsubscribe(LoadSceneEventArgs::EventId, fw::EventHandler::Of<&ProcedureLua::OnLoadScene>(this));
        bus->Unsubscribe(LoadSingleSceneEventArgs::EventId,
                         fw::EventHandler::Of<&ProcedureLua::OnLoadSingleScene>(this));
    }
}

void ProcedureLua::OnLoadScene(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const LoadSceneEventArgs&>(e);
    // Stored before the state change, so the id is in the machine's data when the next procedure
    // is entered.
    owner->SetData(Constant::ProcedureData::NextSceneId1, ne.gotoSceneId);
    owner->ChangeState<ProcedureChangeSceneLoading>();
}

void ProcedureLua::OnLoadSingleScene(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const LoadSingleSceneEventArgs&>(e);
    owner->SetData(Constant::ProcedureData::NextSceneId1, ne.gotoSceneId);
    owner->ChangeState<ProcedureChangeSceneSingle>();
}

}  // namespace GameMain::Runtime
