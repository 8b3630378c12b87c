#pragma once
#include <string>

#include "platform/engine/Listeners.h"

namespace skel {

class AnimationState;

// One animation playing on a track of an animation state. Start fires on the state's first
// update after the entry was set, Complete each time its time reaches the end of a pass;
// neither fires once the entry has been replaced or cleared.
class TrackEntry {
public:
    TrackEntry(int track, std::string animation, float duration, bool loop)
        : m_Track(track), m_Animation(std::move(animation)), m_Duration(duration), m_Loop(loop) {}
    TrackEntry(const TrackEntry&) = delete;
    TrackEntry& operator=(const TrackEntry&) = delete;

    int Track() const { return m_Track; }
    const std::string& Animation() const { return m_Animation; }
    float Duration() const { return m_Duration; }
    bool Loop() const { return m_Loop; }
    // Seconds of game time (times the state's time scale) since it started.
    float TrackTime() const { return m_Time; }
    bool Cleared() const { return m_Cleared; }

    eng::Listeners<TrackEntry&> Start;
    eng::Listeners<TrackEntry&> Complete;

private:
    friend class AnimationState;
    int m_Track;
    std::string m_Animation;
    float m_Duration;
    bool m_Loop;
    float m_Time = 0;
    bool m_Started = false;
    bool m_CompletedOnce = false;
    bool m_Cleared = false;
};

}  // namespace skel
