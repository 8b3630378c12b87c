#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/assets/AudioClip.h"
#include "platform/framework/PlaySoundParams.h"

namespace fw {

class SoundGroup;

// One voice of a sound group. Nothing is heard: a playing sound is a position that advances
// with real time up to the clip's length, and a volume made of the group's volume and mute,
// the sound's volume in the group and its fade.
class SoundAgent {
public:
    using ReleaseFn = std::function<void(const std::shared_ptr<eng::AudioClip>&)>;

    SoundAgent(const SoundGroup& group, ReleaseFn release);
    SoundAgent(const SoundAgent&) = delete;
    SoundAgent& operator=(const SoundAgent&) = delete;
    ~SoundAgent();

    const SoundGroup& Group() const { return m_Group; }
    // 0 while idle.
    int SerialId() const { return m_SerialId; }
    bool IsPlaying() const { return m_SerialId != 0; }
    // Fading out after a stop with a fade.
    bool IsStopping() const { return m_Stopping; }
    const std::string& AssetName() const;
    double Length() const { return m_Clip ? m_Clip->Length() : 0.0; }
    // Position in the clip, seconds.
    double Time() const { return m_Time; }
    int Priority() const { return m_Params.priority; }
    bool Loop() const { return m_Params.loop; }
    float VolumeInGroup() const { return m_Params.volumeInGroup; }
    float SpatialBlend() const { return m_Params.spatialBlend; }
    float FadeInSeconds() const { return m_Params.fadeInSeconds; }
    // The group's mute flag.
    bool Mute() const;
    // What would be heard: 0 when muted, else group volume × volume in group × fade.
    float Volume() const;
    float FadeFactor() const;

    // Module side. Play replaces whatever the agent was playing.
    void Play(int serialId, std::shared_ptr<eng::AudioClip> clip, const PlaySoundParams& params);
    // At once for a fade of 0 s or less.
    void Stop(float fadeOutSeconds);
    // Real seconds; a sound does not advance in the frame it started.
    void Advance(double seconds);

private:
    void Reset();

    const SoundGroup& m_Group;
    ReleaseFn m_Release;
    int m_SerialId = 0;
    std::shared_ptr<eng::AudioClip> m_Clip;
    PlaySoundParams m_Params;
    int64_t m_StartFrame = -1;
    double m_Time = 0;
    double m_PlayedSeconds = 0;
    bool m_Stopping = false;
    float m_FadeOutFrom = 1;
    double m_FadeOutSeconds = 0;
    double m_FadeOutElapsed = 0;
};

}  // namespace fw
