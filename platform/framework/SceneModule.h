#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ModuleComponent.h"

namespace eng {
class SceneLoad;
}

namespace fw {

// Loads scene assets beside the scenes already there and unloads them again, answering on
// the event bus (queued): while a load is under way LoadSceneUpdateEventArgs every frame,
// once it is done one LoadSceneDependencyAssetEventArgs per asset the scene refers to, then
// LoadSceneSuccessEventArgs; LoadSceneFailureEventArgs when it can not be loaded.
// UnloadScene answers with UnloadSceneSuccessEventArgs or UnloadSceneFailureEventArgs.
// Nothing completes inside the call: loads finish in the Queue stage of a later frame
// (Engine::SetLoadLatencyFrames), unloads in the Queue stage of the next frame. Loads finishing in
// the same frame report by priority (higher first), then in request order.
class SceneModule final : public ModuleComponent {
public:
    void LoadScene(std::string sceneAssetName, int priority = 0, std::any userData = {});
    void UnloadScene(std::string sceneAssetName, std::any userData = {});

    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // In load order.
    std::vector<std::string> GetLoadedSceneAssetNames() const;

    // The engine's name of the scene an asset path names: the file name without folder and
    // extension. "" (logged) for a path that is not a scene file.
    static std::string GetSceneName(std::string_view sceneAssetName);

    // Queue stage, after the resource loads.
    static constexpr int TickOrder = 400;

protected:
    void Awake() override;

private:
    struct Loading {
        std::string sceneAssetName;
        int priority;
        std::any userData;
        std::shared_ptr<eng::SceneLoad> load;
        std::vector<std::string> dependencies;
        int64_t startRealTime;
    };
    struct Unloading {
        std::string sceneAssetName;
        std::any userData;
        int64_t dueFrame;
    };
    struct Loaded {
        std::string sceneAssetName;
        int handle;
    };

    void Tick();
    void FinishLoad(Loading& loading);
    void FinishUnload(const Unloading& unloading);
    // The handle of a loaded scene the engine still holds, else 0.
    int HandleOf(std::string_view sceneAssetName) const;

    std::vector<Loading> m_Loading;
    std::vector<Unloading> m_Unloading;
    std::vector<Loaded> m_Loaded;
};

}  // namespace fw
