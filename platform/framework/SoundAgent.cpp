/*
 * Keeps the clock, fades and volume of one sound at a time and hands its clip back through the
 * release callback. Play starts a sound, Advance moves it on, and a stop, a finished fade-out or
 * the end of an unlooped clip all finish in Reset.
 */
#include "platform/framework/SoundAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/framework/SoundGroup.h"

namespace fw {

SoundAgent::SoundAgent(const SoundGroup& group, ReleaseFn release) : m_Group(group), m_Release(std::move(release)) {}

SoundAgent::~SoundAgent() { Reset(); }

const std::string& SoundAgent::AssetName() const {
    static const std::string kNone;
    return m_Clip ? m_Clip->Path() : kNone;
}

bool SoundAgent::Mute() const { return m_Group.Mute(); }

// With a 2 s fade-in, 0.5 s played gives 0.25. A 1 s fade-out begun there falls from 0.25 and is
// at 0.125 halfway.
float SoundAgent::FadeFactor() const {
    if (!IsPlaying()) return 0;
    float in = m_Params.fadeInSeconds > 0
                   ? static_cast<float>(std::min(1.0, m_PlayedSeconds / m_Params.fadeInSeconds))
                   : 1.0f;
    if (!m_Stopping) return in;
    return m_FadeOutFrom * static_cast<float>(std::max(0.0, 1.0 - m_FadeOutElapsed / m_FadeOutSeconds));
}

float SoundAgent::Volume() const {
    if (!IsPlaying() || Mute()) return 0;
    return m_Group.Volume() * m_Params.volumeInGroup * FadeFactor();
}

void SoundAgent::Play(int serialId, std::shared_ptr<eng::AudioClip> clip, const PlaySoundParams& params) {
    Reset();
    m_SerialId = serialId;
    m_Clip = std::move(clip);
    m_Params = params;
    m_StartFrame = eng::Time::Frame();
}

void SoundAgent::Stop(float fadeOutSeconds) {
    if (!IsPlaying()) return;
    // Written as a negation so that NaN also stops at once.
    if (!(fadeOutSeconds > 0)) {
        Reset();
        return;
    }
    // Read before the fade-out fields change, so a second Stop continues from the level already
    // reached.
    m_FadeOutFrom = FadeFactor();
    m_Stopping = true;
    m_FadeOutSeconds = fadeOutSeconds;
    m_FadeOutElapsed = 0;
}

void SoundAgent::Advance(double seconds) {
    // A sound does not advance in the frame it was started.
    if (!IsPlaying() || m_StartFrame == eng::Time::Frame()) return;
    m_PlayedSeconds += seconds;
    if (m_Stopping) {
        m_FadeOutElapsed += seconds;
        if (m_FadeOutElapsed >= m_FadeOutSeconds) {
            Reset();
            return;
        }
    }
    // m_Time wraps with the loop but m_PlayedSeconds does not, so the fade-in happens once.
    m_Time += seconds;
    double length = Length();
    if (m_Time < length) return;
    // With a 2 s clip, 4.5 s wraps to 0.5 s; a zero length would make fmod give NaN.
    if (m_Params.loop && length > 0)
        m_Time = std::fmod(m_Time, length);
    else if (m_Params.loop)
        m_Time = 0;
    else
        Reset();
}

void SoundAgent::Reset() {
    // The clip is held locally and released last, so the callback finds the agent already cleared.
    std::shared_ptr<eng::AudioClip> clip = std::move(m_Clip);
    m_Clip.reset();
    m_SerialId = 0;
    m_Params = {};
    m_StartFrame = -1;
    m_Time = 0;
    m_PlayedSeconds = 0;
    m_Stopping = false;
    m_FadeOutFrom = 1;
    m_FadeOutSeconds = 0;
    m_FadeOutElapsed = 0;
    if (clip && m_Release) m_Release(clip);
}

}  // namespace fw
