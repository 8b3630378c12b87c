#pragma once

namespace eng {

// The stages of one frame, in the order Engine::Step runs them. Hooks (Engine::AddStageHook)
// run around a stage's own work: order < 0 before it, the others after it.
enum class Stage : int {
    None = -1,   // between frames
    Time,        // frame count and clocks advance
    Start,       // Start of awake, enabled components that have not started, in creation order
    Input,       // injected input, posted messages, focus and pause, the UI input pass
    Queue,       // main-thread queue and engine loads; the framework's module ticks and event dispatch
    Procedure,   // the current procedure's update
    Update,      // fixed passes, then Update
    Tasks,       // tasks whose wait is over
    Tweens,      // tweens and delayed calls
    LateUpdate,  // LateUpdate
    Gui,         // renderers' visibility against the cameras, then the immediate-mode GUI
    EndOfFrame,  // end-of-frame waits
    Destroy,     // OnDestroy and freeing, then shutdown and restart requests
};

inline constexpr int kStageCount = 12;

}  // namespace eng
