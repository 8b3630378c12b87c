/*
 * Joins the scripts' scene manager to the event bus in both directions. Outgoing, LoadScene and
 * LoadRelogin take a pooled event record, fill it and fire it without a sender. Incoming, six
 * static forwarders cast the bus event and call the function of their own name on the kept script
 * table through Forward. The table and the subscribed mark are static state shared by Subscribe,
 * Unsubscribe and ResetStatics, and the forwarders receive nothing until a Subscribe has found a
 * bus.
 */
#include "shell/SceneExtension.h"

#include <any>
#include <string>

#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/framework/ConfigModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/SceneModule.h"
#include "platform/framework/events/LoadSceneDependencyAssetEventArgs.h"
#include "platform/framework/events/LoadSceneFailureEventArgs.h"
#include "platform/framework/events/LoadSceneSuccessEventArgs.h"
#include "platform/framework/events/LoadSceneUpdateEventArgs.h"
#include "platform/framework/events/UnloadSceneFailureEventArgs.h"
#include "platform/framework/events/UnloadSceneSuccessEventArgs.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"
#include "shell/LoadMultiSceneEventArgs.h"
#include "shell/LoadReloginSceneEventArgs.h"
#include "shell/LoadSceneEventArgs.h"
#include "shell/LoadSingleSceneEventArgs.h"

namespace GameMain::Runtime {

void SceneExtension::LoadScene(int gotoSceneId1, bool loading) {
    if (loading) {
        // The record is filled before it is fired and not touched afterwards; this code does not
        // give it back to the pool itself.
        auto* e = fw::RecordPool::Acquire<LoadSceneEventArgs>();
        e->Fill(gotoSceneId1);
        fw::EventModule::FireOnBus(nullptr, e);
    } else {
        auto* e = fw::RecordPool::Acquire<LoadSingleSceneEventArgs>();
        e->Fill(gotoSceneId1);
        fw::EventModule::FireOnBus(nullptr, e);
    }
}

void SceneExtension::LoadScene(int gotoSceneId1, int gotoSceneId2) {
    auto* e = fw::RecordPool::Acquire<LoadMultiSceneEventArgs>();
    e->Fill(gotoSceneId1, gotoSceneId2);
    fw::EventModule::FireOnBus(nullptr, e);
}

void SceneExtension::LoadRelogin() {
    fw::ConfigModule* config = GameEntry::Config();
    // Tested before a record is acquired, so the early return leaves no unused record behind.
    if (!config || !config->HasConfig("Scene.Login")) {
        fw::Log::Error("Can not relogin: the config 'Scene.Login' is not loaded.");
        return;
    }
    auto* e = fw::RecordPool::Acquire<LoadReloginSceneEventArgs>();
    e->Fill(config->GetInt("Scene.Login"));
    fw::EventModule::FireOnBus(nullptr, e);
}

void SceneExtension::Subscribe(luab::LuaTable luaSceneMgr) {
    // A function-local static, so the reset is registered once, however often scripts subscribe.
    static const bool resets = eng::StaticsRegistry::Add(&SceneExtension::ResetStatics);
    (void)resets;
    luaSceneManager = std::move(luaSceneMgr);
    // A second call only swaps the table, since subscribing again would register the handlers
    // twice. Without a bus the mark stays false while the table is kept, so a later call tries
    // again.
    if (!s_Subscribed) s_Subscribed = SetForwarders(true);
}

void SceneExtension::Unsubscribe() {
    if (!s_Subscribed) return;
    // The result is ignored: with the bus gone there is nothing to unsubscribe from, and the mark
    // and table are cleared either way.
    SetForwarders(false);
    s_Subscribed = false;
    luaSceneManager = luab::LuaTable();
}

bool SceneExtension::SetForwarders(bool subscribe) {
    fw::EventModule* bus = GameEntry::Event();
    if (!bus) {
        fw::Log::Error("Scene events can not reach scripts without an event component.");
        return false;
    }
    // Both directions use this one list, so each subscribed handler has its matching removal.
    auto set = [&](int id, fw::EventHandler::FreeFunction fn) {
        subscribe ? bus->Subscribe(id, fn) : bus->Unsubscribe(id, fn);
    };
    set(fw::LoadSceneSuccessEventArgs::EventId, &OnLoadSceneSuccess);
    set(fw::LoadSceneFailureEventArgs::EventId, &OnLoadSceneFailure);
    set(fw::LoadSceneUpdateEventArgs::EventId, &OnLoadSceneUpdate);
    set(fw::LoadSceneDependencyAssetEventArgs::EventId, &OnLoadSceneDependencyAsset);
    set(fw::UnloadSceneSuccessEventArgs::EventId, &OnUnloadSceneSuccess);
    set(fw::UnloadSceneFailureEventArgs::EventId, &OnUnloadSceneFailure);
    return true;
}

// Forgets the table and the mark without calling the bus; the next Subscribe then subscribes anew.
void SceneExtension::ResetStatics() {
    luaSceneManager = luab::LuaTable();
    s_Subscribed = false;
}

bool SceneExtension::IsValidScene(std::string_view AssetName) {
    std::string name = fw::SceneModule::GetSceneName(AssetName);
    // ByName gives 0 when no scene has that name; an empty name is turned down before the lookup.
    return !name.empty() && eng::Scenes::ByName(name) != 0;
}

void SceneExtension::SetActiveScene(std::string_view AssetName) {
    if (IsValidScene(AssetName)) eng::Scenes::SetActive(eng::Scenes::ByName(fw::SceneModule::GetSceneName(AssetName)));
}

namespace {

// Mimics Lua's colon call: the table is used to find the function and is also its first argument.
// Forward(t, "OnUnloadSceneSuccess", path, data) thus becomes t.OnUnloadSceneSuccess(t, path,
// data). Without a Lua component or a valid table the event is dropped silently.
template <typename... Args>
void Forward(const luab::LuaTable& table, std::string_view name, const Args&... args) {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua || !table.IsValid()) return;
    // Copied: the script may replace the table while its function runs.
    luab::LuaTable self = table;
    lua->SafeCall(self, name, self, args...);
}

}  // namespace

void SceneExtension::OnLoadSceneSuccess(const void*, const fw::GameEventArgs& e) {
    // The cast is unchecked and relies on SetForwarders pairing this handler with the id of that
    // event type; the same holds for the other five.
    const auto& ne = static_cast<const fw::LoadSceneSuccessEventArgs&>(e);
    Forward(luaSceneManager, "OnLoadSceneSuccess", ne.sceneAssetName, ne.duration, luab::LuaRef::FromAny(ne.userData));
}

void SceneExtension::OnLoadSceneFailure(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneFailureEventArgs&>(e);
    Forward(luaSceneManager, "OnLoadSceneFailure", ne.sceneAssetName, ne.errorMessage, luab::LuaRef::FromAny(ne.userData));
}

void SceneExtension::OnLoadSceneUpdate(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneUpdateEventArgs&>(e);
    Forward(luaSceneManager, "OnLoadSceneUpdate", ne.sceneAssetName, ne.progress, luab::LuaRef::FromAny(ne.userData));
}

void SceneExtension::OnLoadSceneDependencyAsset(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::LoadSceneDependencyAssetEventArgs&>(e);
    // Scripts receive these by position, so the order is part of the contract; the user data comes
    // last in all six calls.
    Forward(luaSceneManager, "OnLoadSceneDependencyAsset", ne.sceneAssetName, ne.dependencyAssetName, ne.loadedCount,
            ne.totalCount, luab::LuaRef::FromAny(ne.userData));
}

void SceneExtension::OnUnloadSceneSuccess(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::UnloadSceneSuccessEventArgs&>(e);
    Forward(luaSceneManager, "OnUnloadSceneSuccess", ne.sceneAssetName, luab::LuaRef::FromAny(ne.userData));
}

void SceneExtension::OnUnloadSceneFailure(const void*, const fw::GameEventArgs& e) {
    const auto& ne = static_cast<const fw::UnloadSceneFailureEventArgs&>(e);
    Forward(luaSceneManager, "OnUnloadSceneFailure", ne.sceneAssetName, luab::LuaRef::FromAny(ne.userData));
}

}  // namespace GameMain::Runtime
