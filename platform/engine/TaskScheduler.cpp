#include "platform/engine/TaskScheduler.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Time.h"

namespace eng {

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
    entry->root.GetHandle().promise().entry = entry.get();
    entry->leaf = entry->root.GetHandle();
    TaskEntry& e = *entry;
    m_Entries.push_back(std::move(entry));
    ++owner.m_TaskCount;
    Resume(e);
    return e.id;
}

void TaskScheduler::Resume(TaskEntry& entry) {
    std::coroutine_handle<> leaf = std::exchange(entry.leaf, {});
    entry.wait = {};
    entry.running = true;
    bool ok = Dispatch(entry.owner, [&] { leaf.resume(); });
    entry.running = false;
    if (!ok || entry.dead || entry.root.Done()) Kill(entry);
}

void TaskScheduler::Kill(TaskEntry& entry) {
    if (!entry.dead) {
        entry.dead = true;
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
}

void TaskScheduler::CollectWaiting(bool endOfFrame) {
    m_Run.clear();
    for (auto& e : m_Entries) {
        if (e->dead || e->running || !e->leaf || e->wait.kind == TaskWait::Kind::None) continue;
        if ((e->wait.kind == TaskWait::Kind::EndOfFrame) == endOfFrame) m_Run.push_back(e.get());
    }
    std::sort(m_Run.begin(), m_Run.end(), [](auto* a, auto* b) { return a->waitSeq < b->waitSeq; });
}

void TaskScheduler::ResumeReady() {
    int64_t frame = Time::Frame();
    CollectWaiting(false);
    for (TaskEntry* e : m_Run) {
        // An earlier resumption may have stopped this task or made it wait anew.
        if (e->dead || e->running || e->waitFrame >= frame || e->wait.kind == TaskWait::Kind::None) continue;
        bool ready = false;
        switch (e->wait.kind) {
        case TaskWait::Kind::NextFrame: ready = true; break;
        case TaskWait::Kind::GameTime: ready = Time::GameTime() >= e->wait.deadline; break;
        case TaskWait::Kind::RealTime: ready = Time::RealTime() >= e->wait.deadline; break;
        case TaskWait::Kind::Until:
            if (!Dispatch(e->owner, [&] { ready = !e->wait.until || e->wait.until(); })) {
                Kill(*e);
                continue;
            }
            break;
        default: break;
        }
        if (ready && !e->dead) Resume(*e);
    }
}

void TaskScheduler::ResumeEndOfFrame() {
    int64_t frame = Time::Frame();
    CollectWaiting(true);
    for (TaskEntry* e : m_Run) {
        if (e->dead || e->running || e->wait.kind != TaskWait::Kind::EndOfFrame) continue;
        bool began = e->waitFrame < frame || (e->waitStage != Stage::None && e->waitStage < Stage::EndOfFrame);
        if (began) Resume(*e);
    }
}

void TaskScheduler::Compact() {
    // Enough spares for the bursts of short tasks a frame of taps starts.
    constexpr size_t kMaxSpare = 1024;
    size_t kept = 0;
    for (auto& e : m_Entries) {
        if (!e->dead || e->running) {
            m_Entries[kept++] = std::move(e);
        } else if (m_Spare.size() < kMaxSpare) {
            *e = TaskEntry{};
            m_Spare.push_back(std::move(e));
        }
    }
    m_Entries.resize(kept);
}

void TaskScheduler::Clear() {
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i]->dead) Kill(*m_Entries[i]);
    Compact();
}

}  // namespace eng
