#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Task.h"

namespace eng {

class ScriptComponent;

// One started task: its outermost coroutine and the innermost one that waits.
struct TaskEntry {
    TaskId id = 0;
    ScriptComponent* owner = nullptr;
    Task root;
    std::coroutine_handle<> leaf;
    TaskWait wait;
    uint64_t waitSeq = 0;
    int64_t waitFrame = 0;
    int waitStage = -1;
    bool running = false;
    bool dead = false;
};

// Runs the tasks of all components (stages 6 and 10). Entries are dropped only in
// Compact (stage 11), so raw pointers to them stay valid within a frame.
class TaskScheduler {
public:
    ~TaskScheduler();

    TaskId Start(ScriptComponent& owner, Task task);
    void Stop(ScriptComponent& owner, TaskId id);
    void StopAll(ScriptComponent& owner);
    bool IsRunning(const ScriptComponent& owner, TaskId id) const;
    void BeginWait(TaskEntry& entry, std::coroutine_handle<> leaf, TaskWait wait, int stage);
    // Stage 6: every wait but end-of-frame, in the order the waits began.
    void ResumeReady();
    // Stage 10.
    void ResumeEndOfFrame();
    void Compact();
    void Clear();

private:
    void Resume(TaskEntry& entry);
    void Kill(TaskEntry& entry);
    std::vector<TaskEntry*> Waiting(bool endOfFrame) const;

    std::vector<std::unique_ptr<TaskEntry>> m_Entries;
    TaskId m_NextId = 0;
    uint64_t m_WaitSeq = 0;
};

}  // namespace eng
