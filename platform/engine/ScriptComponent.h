#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace eng {

// A component with life-cycle hooks, called by the engine:
// - Awake once, as soon as the component sits on an object active in the hierarchy;
// - OnEnable / OnDisable on every change of "enabled and active in hierarchy";
// - Start in the Start stage of the frame after that, then FixedUpdate, Update and LateUpdate;
// - OnDestroy in the Destroy stage after Destroy, only if Awake ran.
class ScriptComponent : public Component {
public:
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy (and alive).
    bool IsActiveAndEnabled() const { return m_Notified; }
    bool HasAwoken() const { return m_Awoken; }
    bool HasStarted() const { return m_Started; }

    // Runs the task's first step at once; later steps run when its waits are over.
    // 0 when the object is inactive (logged) or the task is empty.
    TaskId StartTask(Task task);
    // Safe for any id: unknown, finished, foreign or the running task itself.
    void StopTask(TaskId id);
    // Stops every task of this component, with the tasks they wait on.
    void StopAllTasks();
    bool IsTaskRunning(TaskId id) const;

protected:
    ScriptComponent() : Component(this) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults of the per-frame hooks tell the engine that the class leaves them alone,
    // and the engine stops calling them on this component; so an override never calls them.
    virtual void FixedUpdate() { m_Unused |= 1 << kFixedUpdatePass; }
    virtual void Update() { m_Unused |= 1 << kUpdatePass; }
    virtual void LateUpdate() { m_Unused |= 1 << kLateUpdatePass; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnImmediateGui() { m_Unused |= 1 << kGuiPass; }
    virtual void OnVisible() {}
    virtual void OnInvisible() {}
    // A text sent with Engine::PostMessage to this component's object.
    virtual void OnMessage(const std::string& /*method*/, const std::string& /*text*/) {}

private:
    friend class EngineState;
    friend class TaskScheduler;
    friend class Visibility;  // OnVisible, OnInvisible
    enum Pass : uint8_t { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kGuiPass, kPassCount };
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Notified = false;  // OnEnable ran and OnDisable has not since
    uint8_t m_Unused = 0;     // bit per Pass: its default ran
    int m_TaskCount = 0;
};

}  // namespace eng
