#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

using TaskId = uint64_t;
struct TaskEntry;

// A coroutine run by the engine for a component (ScriptComponent::StartTask):
//     eng::Task Fade() { co_await eng::WaitGameSeconds(0.5); ... co_await Other(); }
// A task does nothing until started or awaited. Awaiting another Task runs it at once and
// continues when it ends. An exception ends the task and is logged by the dispatcher.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        // Frames come from a pool of recently ended ones of about the same size.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Ends the coroutine and hands the exception to whoever resumed it.
        void unhandled_exception() const { throw; }
    };

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Task() = default;
    Task(Task&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    Handle GetHandle() const { return m_Handle; }

    Awaiter operator co_await() const noexcept { return Awaiter{m_Handle}; }

private:
    explicit Task(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// What a suspended task waits for.
struct TaskWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until };
    Kind kind = Kind::None;
    int64_t deadline = 0;  // nanoseconds on the game or real clock
    std::function<bool()> until;
};

class WaitAwaiter {
public:
    explicit WaitAwaiter(TaskWait wait) : m_Wait(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}

private:
    TaskWait m_Wait;
};

// Resumes in the Tasks stage of the next frame.
WaitAwaiter NextFrame();
// Resumes in the Tasks stage once the game clock has advanced by `seconds` (never before the next
// frame; a time scale of 0 holds it).
WaitAwaiter WaitGameSeconds(double seconds);
// Same on the real clock, which ignores the time scale.
WaitAwaiter WaitRealSeconds(double seconds);
// Resumes in the EndOfFrame stage of this frame when begun before it, else of the next frame.
WaitAwaiter EndOfFrame();
// Checks the predicate in the Tasks stage from the next frame on; resumes once it is true.
WaitAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace eng
