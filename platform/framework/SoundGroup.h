#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/PlaySoundParams.h"
#include "platform/framework/SoundAgent.h"
#include "platform/framework/SoundGroupSetup.h"

namespace fw {

// A named set of agents sharing a mute flag and a volume, which its agents follow at once.
class SoundGroup {
public:
    SoundGroup(const SoundGroupSetup& setup, const SoundAgent::ReleaseFn& release);
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    bool KeepOnEqualPriority() const { return m_KeepOnEqualPriority; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    float Volume() const { return m_Volume; }
    // Clamped to [0, 1]; NaN is refused (logged).
    void SetVolume(float volume);

    int AgentCount() const { return static_cast<int>(m_Agents.size()); }
    const SoundAgent& Agent(int index) const { return *m_Agents.at(static_cast<size_t>(index)); }
    SoundAgent* FindAgent(int serialId) const;

    // On a free agent, else on the playing agent of lowest priority below the sound's (or
    // equal to it, unless the group avoids that); null when there is none.
    SoundAgent* PlaySound(int serialId, std::shared_ptr<eng::AudioClip> clip, const PlaySoundParams& params);
    void StopAllLoadedSounds(float fadeOutSeconds);
    void Advance(double seconds);

private:
    std::string m_Name;
    bool m_KeepOnEqualPriority;
    bool m_Mute;
    float m_Volume = 1.0f;
    std::vector<std::unique_ptr<SoundAgent>> m_Agents;
};

}  // namespace fw
