#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/framework/Procedure.h"
#include "shell/Constant.h"

namespace fw {
class GameEventArgs;
enum class LoadResourceStatus;
}  // namespace fw

namespace GameMain::Runtime {

// Reads the script asset list, loads every listed script into the script cache, then starts
// the script state, runs the entry module and calls GameMain.OnInitOK, once. It stays the
// current procedure afterwards; scene-switch events lead on to the scene-change procedures.
// Every load failure, and a failed script start, shows the update screen's failure panel.
class ProcedureLua final : public fw::Procedure {
public:
    static constexpr std::string_view LuaConfigName = "AssetLuaConfig";
    static inline const std::string LuaPath = std::string(Constant::ToLua::AssetPath) + "/";
    static inline const std::string ToLuaPath = std::string(Constant::ToLua::AssetPath) + "/ToLua/Lua/";
    static constexpr const char* EntryFile = "Base/Common/GameMain";
    static constexpr const char* EntryTable = "GameMain";
    static constexpr const char* EntryFunction = "OnInitOK";

    // The cache key of a listed script path: the path with every occurrence of the binding's
    // script root removed, else of the script root. A path under neither is keyed by itself
    // (logged at error level), so that two such paths never share a key.
    static std::string GetCacheKey(std::string_view path);

    void OnEnter(fw::Fsm& fsm) override;
    void OnUpdate(fw::Fsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(fw::Fsm& fsm, bool isShutdown) override;

    const std::set<std::string>& LoadFlags() const { return m_LoadFlags; }
    bool LoadConfigFlags() const { return m_LoadConfigFlags; }
    bool ReadyEnterLogin() const { return m_ReadyEnterLogin; }

private:
    void OnLoadLuaConfigSuccess(const std::string& fileName, const std::string& fileText);
    void OnLoadLuaConfigFailure(const std::string& fileName, fw::LoadResourceStatus status,
                                const std::string& errorMessage);
    void OnLoadLuaScriptSuccess(const std::string& fileName);
    void OnLoadLuaScriptFailure(const std::string& fileName, fw::LoadResourceStatus status,
                                const std::string& errorMessage);
    // Steps 1 to 5 of the script start; false (logged) when one of them failed.
    bool StartScripts();
    void OnLoadScene(const void* sender, const fw::GameEventArgs& e);
    void OnLoadSingleScene(const void* sender, const fw::GameEventArgs& e);

    fw::Fsm* owner = nullptr;
    std::set<std::string> m_LoadFlags;
    bool m_LoadConfigFlags = false;
    bool m_ReadyEnterLogin = false;
    // Set before the first start step: the start runs once, even when it fails.
    bool m_StartAttempted = false;
    // Lives for one entry; load callbacks of an earlier entry, or of a destroyed procedure, find it gone.
    std::shared_ptr<ProcedureLua*> m_Entry;
};

}  // namespace GameMain::Runtime
