#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/animation/AnimationClip.h"

namespace eng {

// How far one clip of a LegacyAnimation has played, on the game clock. A clip plays once:
// when its time reaches the length it stops and its time goes back to 0.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : m_Name(std::move(name)), m_Clip(std::move(clip)) {}

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<AnimationClip>& Clip() const { return m_Clip; }
    float Length() const { return m_Clip ? m_Clip->length : 0.0f; }
    bool IsPlaying() const { return m_Playing; }
    // Seconds into the clip.
    double Time() const;
    // Negative and NaN times count as 0.
    void SetTime(double seconds);
    // Time over length; 0 for a clip of no length.
    double NormalizedTime() const;

private:
    friend class LegacyAnimation;
    // Starts (or goes on) playing; the time first moves in the next frame.
    void Play();
    void Stop();
    void Advance(int64_t gameDelta);

    std::string m_Name;
    std::shared_ptr<AnimationClip> m_Clip;
    int64_t m_Time = 0;  // ns
    bool m_Playing = false;
    int64_t m_PlayFrame = -1;
};

}  // namespace eng
