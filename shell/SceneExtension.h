#pragma once
#include <string_view>

#include "platform/lua/LuaTable.h"

namespace fw {
class GameEventArgs;
}

namespace GameMain::Runtime {

// The scripts' scene facade: raises the scene-switch events on the bus (queued) and
// forwards the scene component's load and unload events to one script table, the scripts'
// scene manager, as method calls through LuaComponent::SafeCall.
class SceneExtension {
public:
    // LoadSceneEventArgs when `loading`, else LoadSingleSceneEventArgs.
    static void LoadScene(int gotoSceneId1, bool loading);
    // LoadMultiSceneEventArgs.
    static void LoadScene(int gotoSceneId1, int gotoSceneId2);
    // LoadReloginSceneEventArgs with the config value "Scene.Login"; nothing (logged) while
    // that value is not loaded.
    static void LoadRelogin();

    // Keeps `luaSceneMgr` in place of the table held before (which is released). The
    // forwarders are subscribed once, however often this is called.
    static void Subscribe(luab::LuaTable luaSceneMgr);
    // Unsubscribes the forwarders and releases the table; nothing when not subscribed.
    static void Unsubscribe();

    // Whether the engine holds a loaded scene named after that scene asset path.
    static bool IsValidScene(std::string_view AssetName);
    // Makes that scene the active one when it is valid.
    static void SetActiveScene(std::string_view AssetName);

    static void ResetStatics();

private:
    static void OnLoadSceneSuccess(const void* sender, const fw::GameEventArgs& e);
    static void OnLoadSceneFailure(const void* sender, const fw::GameEventArgs& e);
    static void OnLoadSceneUpdate(const void* sender, const fw::GameEventArgs& e);
    static void OnLoadSceneDependencyAsset(const void* sender, const fw::GameEventArgs& e);
    static void OnUnloadSceneSuccess(const void* sender, const fw::GameEventArgs& e);
    static void OnUnloadSceneFailure(const void* sender, const fw::GameEventArgs& e);
    // Subscribes (true) or unsubscribes the six forwarders; false without a bus.
    static bool SetForwarders(bool subscribe);

    static inline luab::LuaTable luaSceneManager;
    static inline bool s_Subscribed = false;
};

}  // namespace GameMain::Runtime
