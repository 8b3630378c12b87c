/*
 * Picks the agent that plays each new sound and passes stops and elapsed time on to the agents.
 */
#include "platform/framework/SoundGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/Log.h"

namespace fw {

SoundGroup::SoundGroup(const SoundGroupSetup& setup, const SoundAgent::ReleaseFn& release)
    : m_Name(setup.name),
      m_KeepOnEqualPriority(setup.keepOnEqualPriority),
      m_Mute(setup.mute) {
    SetVolume(setup.volume);
    // A count of 0 or less still makes one agent. Each agent keeps a reference to this group, so
    // the group must stay at one address.
    for (int i = 0; i < std::max(1, setup.agentCount); ++i)
        m_Agents.push_back(std::make_unique<SoundAgent>(*this, release));
}

void SoundGroup::SetVolume(float volume) {
    // std::clamp would let NaN through. When the constructor passes one, the volume stays at its
    // initial 1.
    if (std::isnan(volume)) {
        Log::Warning("Sound group '{0}' can not take a volume that is not a number.", m_Name);
        return;
    }
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
}

SoundAgent* SoundGroup::FindAgent(int serialId) const {
    // Idle agents carry id 0, so a search for 0 would find one of them.
    if (serialId == 0) return nullptr;
    for (const auto& agent : m_Agents)
        if (agent->SerialId() == serialId) return agent.get();
    return nullptr;
}

SoundAgent* SoundGroup::PlaySound(int serialId, std::shared_ptr<eng::AudioClip> clip, const PlaySoundParams& params) {
    SoundAgent* candidate = nullptr;
    for (const auto& agent : m_Agents) {
        if (!agent->IsPlaying()) {
            candidate = agent.get();
            break;
        }
        // The strict comparison keeps the earliest agent among equals: with playing priorities 3,
        // 1, 1 and a new sound of priority 2, the second agent is replaced.
        bool replaceable = agent->Priority() < params.priority ||
                           (agent->Priority() == params.priority && !m_KeepOnEqualPriority);
        if (replaceable && (!candidate || agent->Priority() < candidate->Priority())) candidate = agent.get();
    }
    if (candidate) candidate->Play(serialId, std::move(clip), params);
    return candidate;
}

void SoundGroup::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& agent : m_Agents) agent->Stop(fadeOutSeconds);
}

void SoundGroup::Advance(double seconds) {
    for (const auto& agent : m_Agents) agent->Advance(seconds);
}

}  // namespace fw
