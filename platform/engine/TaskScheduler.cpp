/*
 * Runs coroutine tasks step by step for their owning components. Start makes an entry and Resume
 * runs it until it ends or suspends; a suspending step calls BeginWait, which files a record for
 * ResumeReady or ResumeEndOfFrame to take up. Kill ends a task but leaves its entry in place, so
 * pointers held by records and running steps stay valid until Compact recycles or frees it.
 */
#include "platform/engine/TaskScheduler.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Time.h"

namespace eng {

// Kill writes to the owner's task count, so owners of live tasks must still exist here.
TaskScheduler::~TaskScheduler() { Clear(); }

TaskId TaskScheduler::Start(ScriptComponent& owner, Task task) {
    if (!task.Valid() || task.Done()) return 0;
    if (!owner.IsAlive() || !owner.GetGameObject()->ActiveInHierarchy()) {
        EngineLog::Error(base::Format("StartTask: {0} on '{1}' is not active; the task does not run",
                                      owner.TypeName(), owner.GetGameObject()->Path()));
        return 0;
    }
    std::unique_ptr<TaskEntry> entry;
    if (m_Spare.empty()) {
        entry = std::make_unique<TaskEntry>();
    } else {
        entry = std::move(m_Spare.back());
        m_Spare.pop_back();
    }
    entry->id = ++m_NextId;
    entry->owner = &owner;
    entry->root = std::move(task);
    // WaitAwaiter finds the entry through the promise; awaited child tasks copy this pointer from
    // their parent.
    entry->root.GetHandle().promise().entry = entry.get();
    entry->leaf = entry->root.GetHandle();
    // The entry is on the heap, so this reference survives the move and any growth of m_Entries
    // during the first step.
    TaskEntry& e = *entry;
    m_Entries.push_back(std::move(entry));
    ++owner.m_TaskCount;
    Resume(e);
    return e.id;
}

void TaskScheduler::Resume(TaskEntry& entry) {
    // Taken out before the step, because the next wait stores a new leaf and wait in the entry
    // while it runs.
    std::coroutine_handle<> leaf = std::exchange(entry.leaf, {});
    entry.wait = {};
    entry.running = true;
    bool ok = Dispatch(entry.owner, [&] { leaf.resume(); });
    entry.running = false;
    // A task stopped during its own step was only marked dead, so this second Kill destroys its
    // frame.
    if (!ok || entry.dead || entry.root.Done()) Kill(entry);
}

void TaskScheduler::Kill(TaskEntry& entry) {
    if (!entry.dead) {
        entry.dead = true;
        ++m_Ended;
        --entry.owner->m_TaskCount;
    }
    if (entry.running) return;  // destroyed once its step returns
    // Destroying frames runs destructors that may stop tasks again: move the root out first.
    Task doomed = std::move(entry.root);
    entry.leaf = {};
    entry.wait = {};
}

void TaskScheduler::Stop(ScriptComponent& owner, TaskId id) {
    for (auto& e : m_Entries)
        if (e->id == id) {
            if (e->owner == &owner && !e->dead) Kill(*e);
            return;
        }
}

void TaskScheduler::StopAll(ScriptComponent& owner) {
    // Indexed because Kill runs destructors, which may start tasks and grow m_Entries.
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        TaskEntry& e = *m_Entries[i];
        if (e.owner == &owner && !e.dead) Kill(e);
    }
}

bool TaskScheduler::IsRunning(const ScriptComponent& owner, TaskId id) const {
    for (auto& e : m_Entries)
        if (e->id == id) return e->owner == &owner && !e->dead;
    return false;
}

void TaskScheduler::BeginWait(TaskEntry& entry, std::coroutine_handle<> leaf, TaskWait wait, Stage stage) {
    entry.leaf = leaf;
    entry.wait = std::move(wait);
    entry.waitSeq = ++m_WaitSeq;
    entry.waitFrame = Time::Frame();
    entry.waitStage = stage;
    if (entry.wait.kind == TaskWait::Kind::None) return;
    (entry.wait.kind == TaskWait::Kind::EndOfFrame ? m_EndOfFrameWaits : m_Waits).push_back({&entry, entry.waitSeq});
}

template <typename F>
void TaskScheduler::ResumeDue(std::vector<WaitRecord>& waits, F&& ready) {
    // Waits begun meanwhile go to the emptied list and stay behind the ones kept.
    m_Run.swap(waits);
    size_t kept = 0;
    for (size_t i = 0; i < m_Run.size(); ++i) {
        const WaitRecord r = m_Run[i];
        // An earlier resumption may have stopped this task or made it wait anew.
        if (!r.Current()) continue;
        if (!r.entry->running && ready(*r.entry)) {
            if (!r.entry->dead) Resume(*r.entry);
        } else if (r.Current()) {
            m_Run[kept++] = r;
        }
    }
    // With A, B and C waiting and B resumed into a new wait, A and C are kept and B's new record
    // follows them.
    m_Run.resize(kept);
    m_Run.insert(m_Run.end(), waits.begin(), waits.end());
    waits.swap(m_Run);
    m_Run.clear();
}

void TaskScheduler::ResumeReady() {
    int64_t frame = Time::Frame();
    ResumeDue(m_Waits, [&](TaskEntry& e) {
        // Even a wait of 0 seconds begun in frame 7 resumes in frame 8 at the earliest.
        if (e.waitFrame >= frame) return false;
        switch (e.wait.kind) {
        case TaskWait::Kind::NextFrame: return true;
        case TaskWait::Kind::GameTime: return Time::GameTime() >= e.wait.deadline;
        case TaskWait::Kind::RealTime: return Time::RealTime() >= e.wait.deadline;
        case TaskWait::Kind::Until: {
            // An empty predicate counts as true; one that fails ends the task and leaves ready
            // false, so no resume follows.
            bool ready = false;
            if (!Dispatch(e.owner, [&] { ready = !e.wait.until || e.wait.until(); })) Kill(e);
            return ready;
        }
        default: return false;
        }
    });
}

void TaskScheduler::ResumeEndOfFrame() {
    int64_t frame = Time::Frame();
    ResumeDue(m_EndOfFrameWaits, [&](const TaskEntry& e) {
        // None is -1 and would pass the comparison, so it is excluded. A wait begun in frame 7's
        // Update ends in frame 7; one begun in its EndOfFrame stage or later ends in frame 8.
        return e.waitFrame < frame || (e.waitStage != Stage::None && e.waitStage < Stage::EndOfFrame);
    });
}

void TaskScheduler::Compact() {
    // Enough spares for the bursts of short tasks a frame of taps starts.
    constexpr size_t kMaxSpare = 1024;
    // Waits go stale only by their task's end (a resumed wait leaves its list at once).
    if (m_Ended == 0) return;
    // Records point at entries, so stale ones must go before those entries are reset or freed
    // below.
    auto stale = [](const WaitRecord& r) { return !r.Current(); };
    std::erase_if(m_Waits, stale);
    std::erase_if(m_EndOfFrameWaits, stale);
    size_t kept = 0;
    m_Ended = 0;
    for (auto& e : m_Entries) {
        if (!e->dead || e->running) {
            if (e->dead) ++m_Ended;  // ended during its step: freed by a later Compact
            m_Entries[kept++] = std::move(e);
        } else if (m_Spare.size() < kMaxSpare) {
            *e = TaskEntry{};
            m_Spare.push_back(std::move(e));
        }
    }
    m_Entries.resize(kept);
}

void TaskScheduler::Clear() {
    // The size is read anew each pass, so tasks started by destructors during Kill are ended too.
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i]->dead) Kill(*m_Entries[i]);
    Compact();
}

}  // namespace eng
