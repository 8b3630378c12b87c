#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Stage.h"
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
    Stage waitStage = Stage::None;
    bool running = false;
    bool dead = false;
};

// Runs the tasks of all components (the Tasks and EndOfFrame stages). Entries are dropped
// only in Compact (the Destroy stage), so raw pointers to them stay valid within a frame.
class TaskScheduler {
public:
    ~TaskScheduler();

    TaskId Start(ScriptComponent& owner, Task task);
    void Stop(ScriptComponent& owner, TaskId id);
    void StopAll(ScriptComponent& owner);
    bool IsRunning(const ScriptComponent& owner, TaskId id) const;
    void BeginWait(TaskEntry& entry, std::coroutine_handle<> leaf, TaskWait wait, Stage stage);
    // Tasks stage: every wait but end-of-frame, in the order the waits began.
    void ResumeReady();
    // EndOfFrame stage.
    void ResumeEndOfFrame();
    void Compact();
    void Clear();

private:
    // A wait as it began; it no longer counts once the task ends or waits anew.
    struct WaitRecord {
        TaskEntry* entry;
        uint64_t seq;
        bool Current() const { return !entry->dead && entry->waitSeq == seq; }
    };

    void Resume(TaskEntry& entry);
    void Kill(TaskEntry& entry);
    // Resumes the waits of the list that ready accepts, in the order they began; ready may
    // end the task.
    template <typename F>
    void ResumeDue(std::vector<WaitRecord>& waits, F&& ready);

    std::vector<std::unique_ptr<TaskEntry>> m_Entries;
    // Records of ended tasks, taken again by Start: a short task (a re-arm delay) allocates none.
    std::vector<std::unique_ptr<TaskEntry>> m_Spare;
    // The waits of each side of the frame, in the order they began; dropped in Compact once
    // they no longer count, so that they never outlive their entries.
    std::vector<WaitRecord> m_Waits;
    std::vector<WaitRecord> m_EndOfFrameWaits;
    std::vector<WaitRecord> m_Run;  // the list being resumed; stages never nest
    int m_Ended = 0;  // entries ended since the last Compact, or kept by it
    TaskId m_NextId = 0;
    uint64_t m_WaitSeq = 0;
};

}  // namespace eng
