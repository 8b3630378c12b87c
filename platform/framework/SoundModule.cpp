/*
 * Starts, stops and advances sounds whose clips arrive through load callbacks. PlaySound hands out
 * a serial id and puts it in m_Loading; when the clip arrives, the id leaves that set and the
 * named group looks for an agent. Stopping a sound that still loads moves its id to
 * m_ReleaseOnLoad, which tells the callback to give the clip back instead of playing it. Once an
 * agent plays the clip, the same id finds that agent through the groups.
 */
#include "platform/framework/SoundModule.h"

#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"

namespace fw {

void SoundModule::Awake() {
    ModuleComponent::Awake();
    for (const SoundGroupSetup& setup : m_SoundGroups) AddSoundGroup(setup);
    AddStageHook(eng::Stage::Queue, TickOrder, [this] {
        double seconds = eng::Time::ToSeconds(eng::Time::RealDelta());
        for (const auto& group : m_Groups) group->Advance(seconds);
    });
}

void SoundModule::OnDestroy() {
    // The agents' release callbacks hold a bare pointer to this module, so the groups must go
    // while it is still whole.
    m_Groups.clear();  // gives the clips back
    ModuleComponent::OnDestroy();
}

void SoundModule::Release(const std::shared_ptr<eng::AudioClip>& clip) {
    if (ResourceModule* resources = Modules::Get<ResourceModule>()) resources->UnloadAsset(std::shared_ptr<eng::Asset>(clip));
}

SoundGroup* SoundModule::GetSoundGroup(std::string_view name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<SoundGroup*> SoundModule::GetAllSoundGroups() const {
    std::vector<SoundGroup*> out;
    for (const auto& group : m_Groups) out.push_back(group.get());
    return out;
}

bool SoundModule::AddSoundGroup(const SoundGroupSetup& setup) {
    if (setup.name.empty() || HasSoundGroup(setup.name)) {
        Log::Warning("Sound group '{0}' is refused: the name is empty or taken.", setup.name);
        return false;
    }
    m_Groups.push_back(std::make_unique<SoundGroup>(
        setup, [this](const std::shared_ptr<eng::AudioClip>& clip) { Release(clip); }));
    return true;
}

int SoundModule::PlaySound(std::string assetName, std::string_view soundGroupName, int loadPriority,
                           const PlaySoundParams& params, std::any userData) {
    if (assetName.empty()) {
        Log::Warning("A sound needs an asset path.");
        return 0;
    }
    if (!HasSoundGroup(soundGroupName)) {
        Log::Warning("There is no sound group '{0}'.", soundGroupName);
        return 0;
    }
    ResourceModule* resources = Modules::Get<ResourceModule>();
    if (!resources) {
        Log::Error("Can not play sound '{0}' without a resource component.", assetName);
        return 0;
    }
    // Refused calls return before this line and use up no id. The first id is 1, so 0 can mean
    // failure.
    int serialId = ++m_Serial;
    // Recorded before the load starts, so the callback finds the id however soon it runs.
    m_Loading.insert(serialId);
    ResourceModule::LoadAssetCallbacks callbacks;
    // The group name and parameters are copied because the caller's may be gone when the clip
    // arrives, and the group is looked up again then. The Ref lets the callback notice that the
    // module is gone.
    callbacks.onSuccess = [self = eng::Ref<SoundModule>(this), serialId, group = std::string(soundGroupName),
                           params](const std::string& name, const std::shared_ptr<eng::Asset>& asset, float,
                                   const std::any&) {
        SoundModule* sound = self.Get();
        auto clip = std::dynamic_pointer_cast<eng::AudioClip>(asset);
        // The order counts: a stopped id is caught in m_ReleaseOnLoad first, and a live one must
        // still be in m_Loading. If sound 7 was stopped while loading, the first erase returns 1
        // and the clip goes back; otherwise the second erase returns 1 and the clip is played.
        if (!sound || !clip || sound->m_ReleaseOnLoad.erase(serialId) || !sound->m_Loading.erase(serialId)) {
            // An asset that is no audio clip ends the test before m_Loading is touched, so the id
            // is removed here.
            if (sound) sound->m_Loading.erase(serialId);
            if (ResourceModule* owner = Modules::Get<ResourceModule>()) owner->UnloadAsset(asset);
            return;
        }
        SoundGroup* target = sound->GetSoundGroup(group);
        if (!target || !target->PlaySound(serialId, clip, params)) {
            Log::Warning("Can not play sound '{0}': no agent of sound group '{1}' is free.", name, group);
            // No agent took the clip, so it is given back here.
            sound->Release(clip);
        }
    };
    callbacks.onFailure = [self = eng::Ref<SoundModule>(this), serialId](const std::string& name,
                                                                          LoadResourceStatus status,
                                                                          const std::string& message, const std::any&) {
        if (SoundModule* sound = self.Get()) {
            sound->m_Loading.erase(serialId);
            sound->m_ReleaseOnLoad.erase(serialId);
        }
        Log::Warning("Can not play sound '{0}' ({1}): {2}", name, static_cast<int>(status), message);
    };
    resources->LoadAsset(std::move(assetName), AssetType::AudioClip, loadPriority, std::move(callbacks),
                         std::move(userData));
    return serialId;
}

bool SoundModule::StopSound(int serialId, float fadeOutSeconds) {
    // The load itself goes on. A second stop of the same id finds it neither in m_Loading nor on
    // an agent and returns false.
    if (m_Loading.erase(serialId)) {
        m_ReleaseOnLoad.insert(serialId);
        return true;
    }
    for (const auto& group : m_Groups) {
        if (SoundAgent* agent = group->FindAgent(serialId)) {
            agent->Stop(fadeOutSeconds);
            return true;
        }
    }
    return false;
}

void SoundModule::StopAllLoadingSounds() {
    m_ReleaseOnLoad.insert(m_Loading.begin(), m_Loading.end());
    m_Loading.clear();
}

void SoundModule::StopAllLoadedSounds(float fadeOutSeconds) {
    for (const auto& group : m_Groups) group->StopAllLoadedSounds(fadeOutSeconds);
}

std::vector<const SoundAgent*> SoundModule::Agents() const {
    std::vector<const SoundAgent*> out;
    for (const auto& group : m_Groups)
        for (int i = 0; i < group->AgentCount(); ++i) out.push_back(&group->Agent(i));
    return out;
}

}  // namespace fw
