#pragma once
#include <any>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ModuleComponent.h"
#include "platform/framework/PlaySoundParams.h"
#include "platform/framework/SoundAgent.h"
#include "platform/framework/SoundGroup.h"
#include "platform/framework/SoundGroupSetup.h"

namespace fw {

// Sound groups (listed in the boot scene) and their agents. PlaySound loads the clip through
// the resource component, then plays it in its group; sounds advance and fade in real time
// in the Queue stage.
class SoundModule final : public ModuleComponent {
public:
    int SoundGroupCount() const { return static_cast<int>(m_Groups.size()); }
    bool HasSoundGroup(std::string_view name) const { return GetSoundGroup(name) != nullptr; }
    // Null for an unknown name.
    SoundGroup* GetSoundGroup(std::string_view name) const;
    // In the scene's order.
    std::vector<SoundGroup*> GetAllSoundGroups() const;
    // False (logged) for an empty or a duplicate name.
    bool AddSoundGroup(const SoundGroupSetup& setup);

    // The serial id of the new sound (> 0); 0 (logged) for an empty asset name or an
    // unknown group. A clip that fails to load, or finds no agent, is logged.
    int PlaySound(std::string assetName, std::string_view soundGroupName, int loadPriority,
                  const PlaySoundParams& params = {}, std::any userData = {});
    bool IsLoadingSound(int serialId) const { return m_Loading.count(serialId) != 0; }
    // A loading sound is dropped when its clip arrives; a playing one stops, fading out over
    // fadeOutSeconds. False when no sound has that id.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadingSounds();
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);

    // Every agent of every group, groups in order.
    std::vector<const SoundAgent*> Agents() const;

    // Queue stage, after resources (whose completions start sounds).
    static constexpr int TickOrder = 500;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class ModuleTypes;
    void Release(const std::shared_ptr<eng::AudioClip>& clip);

    std::vector<SoundGroupSetup> m_SoundGroups;
    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    std::set<int> m_Loading;
    std::set<int> m_ReleaseOnLoad;
    int m_Serial = 0;
};

}  // namespace fw
