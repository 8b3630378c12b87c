#include "platform/engine/Task.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Time.h"

namespace eng {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        Handle old = std::exchange(m_Handle, std::exchange(other.m_Handle, {}));
        if (old) old.destroy();
    }
    return *this;
}

Task::~Task() {
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    std::coroutine_handle<> next = h.promise().continuation;
    return next ? next : std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().entry = parent.promise().entry;
    child.promise().continuation = parent;
    return child;
}

void WaitAwaiter::await_suspend(Task::Handle h) {
    TaskEntry* entry = h.promise().entry;
    EngineState* state = EngineState::Current();
    if (!entry || !state) {
        EngineLog::Error("A task waited outside the engine's scheduler; it will not resume");
        return;
    }
    state->Tasks().BeginWait(*entry, h, std::move(m_Wait), state->CurrentStage());
}

WaitAwaiter NextFrame() { return WaitAwaiter(TaskWait{TaskWait::Kind::NextFrame, 0, {}}); }

WaitAwaiter WaitGameSeconds(double seconds) {
    return WaitAwaiter(TaskWait{TaskWait::Kind::GameTime, Time::GameTime() + Time::FromSeconds(seconds), {}});
}

WaitAwaiter WaitRealSeconds(double seconds) {
    return WaitAwaiter(TaskWait{TaskWait::Kind::RealTime, Time::RealTime() + Time::FromSeconds(seconds), {}});
}

WaitAwaiter EndOfFrame() { return WaitAwaiter(TaskWait{TaskWait::Kind::EndOfFrame, 0, {}}); }

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return WaitAwaiter(TaskWait{TaskWait::Kind::Until, 0, std::move(predicate)});
}

}  // namespace eng
