#include "platform/engine/Task.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineState.h"
#include "platform/engine/Time.h"

namespace eng {

namespace {

// Ended coroutine frames kept for the next tasks, per thread, by size in steps of kGrain. The
// slots are plain data, so that a frame freed while the thread's objects are being destroyed
// still finds them; the keeper gives the kept frames back when the thread ends.
constexpr size_t kGrain = 64;
constexpr size_t kClasses = 8;  // frames up to 512 bytes
constexpr size_t kKept = 1024;  // per size: a frame of taps starts as many short delays

struct FrameSlots {
    void** frames[kClasses];  // made on first use of a size
    size_t count[kClasses];
    bool closed;
};
thread_local FrameSlots t_Slots;

struct FrameKeeper {
    bool armed = false;
    FrameKeeper() = default;
    FrameKeeper(const FrameKeeper&) = delete;
    FrameKeeper& operator=(const FrameKeeper&) = delete;
    ~FrameKeeper() {
        t_Slots.closed = true;
        for (size_t c = 0; c < kClasses; ++c) {
            while (t_Slots.count[c] > 0) ::operator delete(t_Slots.frames[c][--t_Slots.count[c]]);
            ::operator delete(t_Slots.frames[c]);
            t_Slots.frames[c] = nullptr;
        }
    }
};
thread_local FrameKeeper t_Keeper;

}  // namespace

void* Task::promise_type::operator new(std::size_t size) {
    size_t c = (size + kGrain - 1) / kGrain;
    if (c == 0 || c > kClasses) return ::operator new(size);
    FrameSlots& slots = t_Slots;
    if (slots.count[c - 1] > 0) return slots.frames[c - 1][--slots.count[c - 1]];
    if (!slots.frames[c - 1] && !slots.closed) {
        t_Keeper.armed = true;  // made on first use, so that the thread's end frees what it kept
        slots.frames[c - 1] = static_cast<void**>(::operator new(kKept * sizeof(void*)));
    }
    return ::operator new(c * kGrain);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    size_t c = (size + kGrain - 1) / kGrain;
    FrameSlots& slots = t_Slots;
    if (c > 0 && c <= kClasses && !slots.closed && slots.frames[c - 1] && slots.count[c - 1] < kKept)
        slots.frames[c - 1][slots.count[c - 1]++] = frame;
    else
        ::operator delete(frame);
}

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
