#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace base {

// Work posted from any thread, run on the main thread by Drain.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    void Post(std::function<void()> fn);
    // Runs the items posted before the call; items they post wait for the next drain.
    size_t Drain();
    // Same, handing each item to run (which may wrap it, e.g. to catch its failure).
    size_t Drain(const std::function<void(std::function<void()>&)>& run);
    // Blocks until something is posted or the deadline passes; true when work waits.
    bool WaitForPost(std::chrono::steady_clock::time_point deadline);
    size_t Pending();
    void Clear();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<std::function<void()>> m_Items;
};

}  // namespace base
