#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/EngineConfig.h"

namespace eng {

class EngineState;

// The frame loop. One engine exists at a time. Step(dt) runs one frame in stages:
//  0 time, 1 Start, 2 input/messages/focus/pause, 3 main-thread queue then framework,
//  4 procedure, 5 FixedUpdate passes then Update, 6 tasks, 7 tweens, 8 LateUpdate,
//  9 visibility and OnImmediateGui, 10 end-of-frame waits, 11 destruction and requests.
// Stage hooks with order < 0 run before the stage's own work, the others after it.
class Engine {
public:
    using HookId = int;

    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    const EngineConfig& Config() const { return m_Config; }

    // One frame; a negative or NaN dt counts as 0. Ignored (logged) when called from inside
    // a frame or after Quit has completed.
    void Step(double dt);
    // Stage being run, -1 between frames.
    int CurrentStage() const;
    bool InStep() const { return CurrentStage() >= 0; }

    HookId AddStageHook(int stage, int order, std::function<void()> fn, std::string name = {});
    void RemoveStageHook(HookId id);

    // Queued for stage 2: OnMessage(method, text) on every awake script component of the
    // active object with this name (the native bridge's callback route).
    void PostMessage(std::string objectName, std::string method, std::string text);
    // Queued for stage 2: OnAppFocus / OnAppPause on enabled and active components.
    void SetFocus(bool focused);
    void SetPause(bool paused);
    // OnAppQuit on every enabled and active component, then every object is destroyed and
    // the engine stops stepping. Inside a frame this happens in stage 11.
    void Quit();
    bool HasQuit() const;
    // Runs once in stage 11 after this frame's destruction (shutdown and restart requests).
    void RequestEndOfFrame(std::function<void()> fn);
    // Frames until the engine's loads (Scenes::LoadAsync, local WebRead) complete; at least
    // 1, the default, which completes them in stage 3 of the next frame.
    void SetLoadLatencyFrames(int frames);
    int LoadLatencyFrames() const;
    // Destroys every root object; persistent ones too when asked.
    void DestroyAll(bool includePersistent);

    // For the engine's own classes.
    EngineState& State() { return *m_State; }

private:
    EngineConfig m_Config;
    std::unique_ptr<EngineState> m_State;
};

}  // namespace eng
