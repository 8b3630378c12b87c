#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

// Completions of the engine's loads (async scenes, local web reads). A load never
// completes inside its call: it completes in the Queue stage of the frame `latency` frames after
// the current one (default 1: the next frame), in the order the loads began.
class LoadQueue {
public:
    // Values below 1 count as 1.
    void SetLatencyFrames(int frames) { m_Latency = frames < 1 ? 1 : frames; }
    int LatencyFrames() const { return m_Latency; }
    // The frame in which a load begun now completes.
    int64_t DueFrame() const;
    void Schedule(std::function<void()> complete);
    // Queue stage: runs the completions that are due, each under the dispatcher.
    void RunDue();

private:
    struct Entry {
        int64_t due;
        std::function<void()> complete;
    };
    std::vector<Entry> m_Entries;
    int m_Latency = 1;
};

}  // namespace eng
