#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/EngineConfig.h"
#include "platform/engine/Stage.h"

namespace eng {

class EngineState;

// The frame loop. One engine exists at a time. Step(dt) runs one frame, stage by stage in
// the order of eng::Stage. Stage hooks with order < 0 run before the stage's own work, the
// others after it.
class Engine {
public:
    using HookId = int;

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    const EngineConfig& Config() const { return m_Config; }
    // Never the same for two engines of a process (addresses may be), so class-wide state
    // can tell whether the engine it hooked is still the current one.
    uint64_t Serial() const { return m_Serial; }

    // One frame; a negative or NaN dt counts as 0. Ignored (logged) when called from inside
    // a frame or after Quit has completed.
    void Step(double dt);
    // Stage being run, Stage::None between frames.
    Stage CurrentStage() const;
    bool InStep() const { return CurrentStage() != Stage::None; }

    HookId AddStageHook(Stage stage, int order, std::function<void()> fn, std::string name = {});
    void RemoveStageHook(HookId id);

    // Queued for the Input stage: OnMessage(method, text) on every awake script component of the
    // active object with this name (the native bridge's callback route).
    void PostMessage(std::string objectName, std::string method, std::string text);
    // Queued for the Input stage: OnAppFocus / OnAppPause on enabled and active components.
    void SetFocus(bool focused);
    void SetPause(bool paused);
    // OnAppQuit on every enabled and active component, then every object is destroyed and
    // the engine stops stepping. Inside a frame this happens in the Destroy stage.
    void Quit();
    bool HasQuit() const;
    // Runs once in the Destroy stage after this frame's destruction (shutdown and restart requests).
    void RequestEndOfFrame(std::function<void()> fn);
    // Frames until the engine's loads (Scenes::LoadAsync, local WebRead) complete; at least
    // 1, the default, which completes them in the Queue stage of the next frame.
    void SetLoadLatencyFrames(int frames);
    int LoadLatencyFrames() const;
    // Destroys every root object; persistent ones too when asked.
    void DestroyAll(bool includePersistent);

    // For the engine's own classes.
    EngineState& State() { return *m_State; }

private:
    EngineConfig m_Config;
    uint64_t m_Serial;
    std::unique_ptr<EngineState> m_State;
};

}  // namespace eng
