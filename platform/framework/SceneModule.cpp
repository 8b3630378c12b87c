/*
 * Runs scene loads and unloads as two queues that a tick works through, and reports their outcomes
 * as pooled events on the bus. LoadScene checks a request, starts the engine load and queues it;
 * Tick then sends progress until the load is done and passes it to FinishLoad, which records the
 * engine's handle in m_Loaded. UnloadScene only queues the request, and FinishUnload makes the
 * engine call once its frame has come. A record in m_Loaded counts only while the engine still has
 * a name for its handle, so queries go by the engine's state as well as by the list.
 */
#include "platform/framework/SceneModule.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/base/PathCheck.h"
#include "platform/engine/Time.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/templates/SceneLoad.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Log.h"
#include "platform/framework/RecordPool.h"
#include "platform/framework/TemplateAsset.h"
#include "platform/framework/events/LoadSceneDependencyAssetEventArgs.h"
#include "platform/framework/events/LoadSceneFailureEventArgs.h"
#include "platform/framework/events/LoadSceneSuccessEventArgs.h"
#include "platform/framework/events/LoadSceneUpdateEventArgs.h"
#include "platform/framework/events/UnloadSceneFailureEventArgs.h"
#include "platform/framework/events/UnloadSceneSuccessEventArgs.h"

namespace fw {

namespace {

// Shared by requests that LoadScene refuses and loads that fail later, so listeners get the same
// event with the caller's userData either way.
void FireLoadFailure(const void* sender, const std::string& sceneAssetName, const std::string& message,
                     const std::any& userData) {
    Log::Warning("Scene '{0}' did not load: {1}", sceneAssetName, message);
    auto* e = RecordPool::Acquire<LoadSceneFailureEventArgs>();
    e->sceneAssetName = sceneAssetName;
    e->errorMessage = message;
    e->userData = userData;
    EventModule::FireOnBus(sender, e);
}

// Logs nothing itself: UnloadScene writes the reason before it calls this.
void FireUnloadFailure(const void* sender, const std::string& sceneAssetName, const std::any& userData) {
    auto* e = RecordPool::Acquire<UnloadSceneFailureEventArgs>();
    e->sceneAssetName = sceneAssetName;
    e->userData = userData;
    EventModule::FireOnBus(sender, e);
}

}  // namespace

void SceneModule::Awake() {
    ModuleComponent::Awake();
    // Queued loads and unloads move on only through this hook.
    AddStageHook(eng::Stage::Queue, TickOrder, [this] { Tick(); });
}

std::string SceneModule::GetSceneName(std::string_view sceneAssetName) {
    std::string_view ext = eng::Scenes::Extension;
    // The path must be longer than the extension, so a bare ".scene" is refused here.
    // "Levels/Town.scene" becomes "Levels/Town" and then "Town", while "Levels/.scene" gets past
    // this test and ends with an empty name, which is logged below.
    if (sceneAssetName.size() <= ext.size() || !sceneAssetName.ends_with(ext)) {
        Log::Error("'{0}' is no scene path: it must end in .scene.", sceneAssetName);
        return {};
    }
    std::string_view name = sceneAssetName.substr(0, sceneAssetName.size() - ext.size());
    size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (name.empty()) Log::Error("'{0}' is no scene path: it must end in .scene.", sceneAssetName);
    return std::string(name);
}

void SceneModule::LoadScene(std::string sceneAssetName, int priority, std::any userData) {
    std::string error;
    std::optional<nlohmann::ordered_json> tree;
    // The first check that fails sets the message. Unloading is asked before loaded because a
    // scene waiting to unload is still in m_Loaded and would otherwise be reported as loaded
    // already. The file is read last, so a refused request costs no disk access, and its tree is
    // kept for the dependency list.
    if (GetSceneName(sceneAssetName).empty() || !base::IsSafeRelativePath(sceneAssetName))
        error = base::Format("'{0}' is no scene path inside the content.", sceneAssetName);
    else if (SceneIsUnloading(sceneAssetName))
        error = base::Format("Scene '{0}' is still unloading.", sceneAssetName);
    else if (SceneIsLoading(sceneAssetName))
        error = base::Format("Scene '{0}' is loading already.", sceneAssetName);
    else if (SceneIsLoaded(sceneAssetName))
        error = base::Format("Scene '{0}' is loaded already.", sceneAssetName);
    else if (!(tree = eng::Templates::ReadFile(eng::Asset::LocateFile(sceneAssetName))))
        error = base::Format("Can not read scene asset '{0}'.", sceneAssetName);
    // Null stands for two cases: a request refused above, which has its message, and a load the
    // engine would not start, which gets one below.
    std::shared_ptr<eng::SceneLoad> load = error.empty() ? eng::Scenes::LoadAsync(sceneAssetName, true) : nullptr;
    if (!load) {
        FireLoadFailure(this, sceneAssetName,
                        error.empty() ? base::Format("Can not load scene asset '{0}'.", sceneAssetName) : error,
                        userData);
        return;
    }
    // The arguments are moved from here on, so the failure path above has to come first. The empty
    // braces are the dependencies, filled in next, and the real time is the start for the reported
    // duration.
    Loading loading{std::move(sceneAssetName), priority, std::move(userData), std::move(load), {},
                    eng::Time::RealTime()};
    // The engine loads a scene's asset fields with it.
    loading.dependencies = TemplateAsset::AssetReferences(*tree);
    // Kept in reporting order: by priority, then by request.
    auto at = std::upper_bound(m_Loading.begin(), m_Loading.end(), priority,
                               [](int p, const Loading& l) { return p > l.priority; });
    // upper_bound finds the first entry of lower priority, so equal priorities stay in request
    // order: with 5, 0 waiting, a new 5 goes between them and a new 0 goes last.
    m_Loading.insert(at, std::move(loading));
}

void SceneModule::UnloadScene(std::string sceneAssetName, std::any userData) {
    if (SceneIsUnloading(sceneAssetName)) {
        Log::Warning("Scene '{0}' is still unloading.", sceneAssetName);
    } else if (!HandleOf(sceneAssetName)) {
        Log::Warning("No scene '{0}' is loaded to unload.", sceneAssetName);
    } else {
        // The scene stays in m_Loaded until the due frame, so until then it counts as both loaded
        // and unloading. The return matters, as the strings have been moved and the event below
        // reads them.
        m_Unloading.push_back(Unloading{std::move(sceneAssetName), std::move(userData), eng::Time::Frame() + 1});
        return;
    }
    FireUnloadFailure(this, sceneAssetName, userData);
}

bool SceneModule::SceneIsLoaded(std::string_view sceneAssetName) const { return HandleOf(sceneAssetName) != 0; }

bool SceneModule::SceneIsLoading(std::string_view sceneAssetName) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const Loading& l) { return l.sceneAssetName == sceneAssetName; });
}

bool SceneModule::SceneIsUnloading(std::string_view sceneAssetName) const {
    return std::any_of(m_Unloading.begin(), m_Unloading.end(),
                       [&](const Unloading& u) { return u.sceneAssetName == sceneAssetName; });
}

std::vector<std::string> SceneModule::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    // Records the engine has dropped are skipped rather than erased, as this method is const;
    // FinishLoad clears them out.
    for (const Loaded& l : m_Loaded)
        if (!eng::Scenes::NameOf(l.handle).empty()) names.push_back(l.sceneAssetName);
    return names;
}

int SceneModule::HandleOf(std::string_view sceneAssetName) const {
    for (const Loaded& l : m_Loaded)
        if (l.sceneAssetName == sceneAssetName && !eng::Scenes::NameOf(l.handle).empty()) return l.handle;
    return 0;
}

void SceneModule::Tick() {
    // Handlers run on the bus's dispatch, after this tick, so nothing here re-enters.
    std::vector<Loading> loading = std::move(m_Loading);
    // A moved-from vector has no specified content, so it is emptied before unfinished loads are
    // put back.
    m_Loading.clear();
    for (Loading& l : loading) {
        // A load that is done sends no progress event in that tick, only its result.
        if (l.load->IsDone()) {
            FinishLoad(l);
            continue;
        }
        auto* e = RecordPool::Acquire<LoadSceneUpdateEventArgs>();
        e->sceneAssetName = l.sceneAssetName;
        e->progress = l.load->Progress();
        e->userData = l.userData;
        EventModule::FireOnBus(this, e);
        // Putting entries back in the order they were visited keeps the priority order that
        // LoadScene's search relies on.
        m_Loading.push_back(std::move(l));
    }

    int64_t frame = eng::Time::Frame();
    std::vector<Unloading> due;
    // A request made in frame 10 is due in frame 11: a tick still in frame 10 keeps it, the next
    // one takes it. Due entries leave m_Unloading before FinishUnload runs, so the scene no longer
    // counts as unloading by then.
    std::erase_if(m_Unloading, [&](Unloading& u) {
        if (u.dueFrame > frame) return false;
        due.push_back(std::move(u));
        return true;
    });
    for (const Unloading& u : due) FinishUnload(u);
}

void SceneModule::FinishLoad(Loading& loading) {
    // Handle 0 on a finished load means it failed, and the load itself carries the reason.
    if (loading.load->Handle() == 0) {
        FireLoadFailure(this, loading.sceneAssetName, loading.load->Error(), loading.userData);
        return;
    }
    // Drops records of scenes the engine no longer holds, so a scene loaded again does not leave a
    // stale entry beside the new one.
    std::erase_if(m_Loaded, [](const Loaded& l) { return eng::Scenes::NameOf(l.handle).empty(); });
    m_Loaded.push_back(Loaded{loading.sceneAssetName, loading.load->Handle()});
    int total = static_cast<int>(loading.dependencies.size());
    // All dependency events go out in one tick, ahead of the success event. Three assets count 1,
    // 2, 3 of 3; a scene without any sends none.
    for (int i = 0; i < total; ++i) {
        auto* e = RecordPool::Acquire<LoadSceneDependencyAssetEventArgs>();
        e->sceneAssetName = loading.sceneAssetName;
        e->dependencyAssetName = loading.dependencies[static_cast<size_t>(i)];
        e->loadedCount = i + 1;
        e->totalCount = total;
        e->userData = loading.userData;
        EventModule::FireOnBus(this, e);
    }
    auto* e = RecordPool::Acquire<LoadSceneSuccessEventArgs>();
    e->sceneAssetName = loading.sceneAssetName;
    // Measured in real time from the accepted request to this tick, so it includes the wait for
    // the tick that noticed the end.
    e->duration = static_cast<float>(eng::Time::ToSeconds(eng::Time::RealTime() - loading.startRealTime));
    e->userData = loading.userData;
    EventModule::FireOnBus(this, e);
}

void SceneModule::FinishUnload(const Unloading& unloading) {
    // The handle is looked up before the record is erased, since HandleOf would find nothing
    // afterwards. It is 0 when the engine dropped the scene between request and due frame, and
    // that is answered as a failure.
    int handle = HandleOf(unloading.sceneAssetName);
    std::erase_if(m_Loaded, [&](const Loaded& l) { return l.sceneAssetName == unloading.sceneAssetName; });
    if (!handle || !eng::Scenes::Unload(handle)) {
        FireUnloadFailure(this, unloading.sceneAssetName, unloading.userData);
        return;
    }
    auto* e = RecordPool::Acquire<UnloadSceneSuccessEventArgs>();
    e->sceneAssetName = unloading.sceneAssetName;
    e->userData = unloading.userData;
    EventModule::FireOnBus(this, e);
}

}  // namespace fw
