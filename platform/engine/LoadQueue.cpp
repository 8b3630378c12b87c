#include "platform/engine/LoadQueue.h"

#include "platform/engine/Dispatch.h"
#include "platform/engine/Time.h"

namespace eng {

int64_t LoadQueue::DueFrame() const { return Time::Frame() + m_Latency; }

void LoadQueue::Schedule(std::function<void()> complete) {
    if (complete) m_Entries.push_back({DueFrame(), std::move(complete)});
}

void LoadQueue::RunDue() {
    // Loads begun by a completion are due in a later frame, so one pass suffices.
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : m_Entries) (e.due <= Time::Frame() ? due : later).push_back(std::move(e));
    m_Entries = std::move(later);
    for (Entry& e : due) Dispatch(DispatchContext(nullptr, "load completion"), e.complete);
}

}  // namespace eng
