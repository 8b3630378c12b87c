/*
 * Collects callables under a mutex and runs them in posting order outside it, so an item may post
 * again without deadlocking.
 */
#include "platform/base/MainThreadQueue.h"

namespace base {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(m_Mutex);
        m_Items.push_back(std::move(fn));
    }
    m_Posted.notify_all();
}

size_t MainThreadQueue::Drain() {
    return Drain([](std::function<void()>& fn) { fn(); });
}

size_t MainThreadQueue::Drain(const std::function<void(std::function<void()>&)>& run) {
    std::unique_lock lock(m_Mutex);
    // Even an empty deque allocates: an idle frame makes none.
    if (m_Items.empty()) return 0;
    std::deque<std::function<void()>> items;
    // Takes the whole batch at once, leaving later posts in m_Items.
    items.swap(m_Items);
    lock.unlock();
    for (auto& fn : items) run(fn);
    return items.size();
}

bool MainThreadQueue::WaitForPost(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_Mutex);
    // The predicate covers work posted before the wait and spurious wakeups; nothing is removed
    // here.
    return m_Posted.wait_until(lock, deadline, [this] { return !m_Items.empty(); });
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(m_Mutex);
    // Items a running Drain has already taken are not counted.
    return m_Items.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Items.clear();
}

}  // namespace base
