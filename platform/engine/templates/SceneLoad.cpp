/*
 * Reports how far a delayed scene load has waited, and takes its result once the load has run.
 */
#include "platform/engine/templates/SceneLoad.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace eng {

float SceneLoad::Progress() const {
    if (m_Done) return 1;
    // Also keeps the division below from a zero span.
    if (m_Due <= m_Start) return 0;
    // Start 10, due 14, now 12: 2 / 4 * 0.9 = 0.45.
    float waited = static_cast<float>(Time::Frame() - m_Start) / static_cast<float>(m_Due - m_Start);
    return std::clamp(waited, 0.0f, 1.0f) * 0.9f;
}

void SceneLoad::Complete(int handle, std::string error) {
    m_Done = true;
    m_Handle = handle;
    m_Error = std::move(error);
}

}  // namespace eng
