/*
 * Passes enabling and task calls to the current engine state and its scheduler; without an engine,
 * starting gives 0, queries give false and stops do nothing.
 */
#include "platform/engine/ScriptComponent.h"

#include "platform/engine/EngineState.h"

namespace eng {

void ScriptComponent::SetEnabled(bool enabled) {
    // Without an engine, or on a destroyed component, just the flag changes and no hook is called.
    if (EngineState* state = EngineState::Current(); state && IsAlive()) state->SetEnabled(*this, enabled);
    else m_Enabled = enabled;
}

TaskId ScriptComponent::StartTask(Task task) {
    EngineState* state = EngineState::Current();
    return state ? state->Tasks().Start(*this, std::move(task)) : 0;
}

void ScriptComponent::StopTask(TaskId id) {
    if (EngineState* state = EngineState::Current()) state->Tasks().Stop(*this, id);
}

void ScriptComponent::StopAllTasks() {
    // The count covers live tasks, so a component without one skips the scan over the entries.
    if (EngineState* state = EngineState::Current(); state && m_TaskCount > 0) state->Tasks().StopAll(*this);
}

bool ScriptComponent::IsTaskRunning(TaskId id) const {
    EngineState* state = EngineState::Current();
    return state && state->Tasks().IsRunning(*this, id);
}

}  // namespace eng
