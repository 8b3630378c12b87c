/*
 * Keeps skeletons under names and plays animations on them. Calls that use an entry go through
 * Find, which turns its weak handles back into interface pointers for that one call. Play and Has
 * accept an empty result quietly, while GetAnimationTime and SetTimeScale go through Lookup, which
 * turns it into an exception.
 */
#include "scripting/SpineComponent.h"

#include <optional>

#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/skeleton/IAnimationStateComponent.h"
#include "platform/skeleton/ISkeletonComponent.h"
#include "shell/DebuggerExtension.h"

namespace GameMain::Runtime {

bool SpineComponent::Register(const std::string& name, eng::GameObject* obj) {
    // Only the key is tested, not whether the components still live: a name whose object has died
    // stays taken until UnRegister or Find removes it.
    if (skelDic.contains(name)) {
        DebuggerExtension::LogWarning("skelDic 存在 :" + name);
        return false;
    }
    auto* state = obj && obj->IsAlive() ? obj->GetComponent<skel::IAnimationStateComponent>() : nullptr;
    auto* skeleton = obj && obj->IsAlive() ? obj->GetComponent<skel::ISkeletonComponent>() : nullptr;
    if (state && skeleton) {
        // Ref holds an eng::Component, hence the cast across from each interface; Find casts back.
        skelDic.emplace(name, Entry{eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(skeleton)),
                                    eng::Ref<eng::Component>(dynamic_cast<eng::Component*>(state))});
        return true;
    }
    // Tested separately, so a null or dead object logs both warnings.
    if (!state) DebuggerExtension::LogWarning("skeState == null :" + name);
    if (!skeleton) DebuggerExtension::LogWarning("skeAnimation == null :" + name);
    return false;
}

void SpineComponent::UnRegister(const std::string& name) {
    if (skelDic.erase(name) == 0) DebuggerExtension::LogWarning("UnRegister :" + name);
}

std::optional<SpineComponent::Live> SpineComponent::Find(const std::string& name) {
    auto it = skelDic.find(name);
    if (it == skelDic.end()) return std::nullopt;
    auto* skeleton = dynamic_cast<skel::ISkeletonComponent*>(it->second.skeleton.Get());
    auto* state = dynamic_cast<skel::IAnimationStateComponent*>(it->second.state.Get());
    // One dead component is enough to drop the pair.
    if (!skeleton || !state) {
        DebuggerExtension::LogWarning("skeState    不存在 :" + name);
        skelDic.erase(it);
        return std::nullopt;
    }
    return Live{skeleton, state};
}

SpineComponent::Live SpineComponent::Lookup(const std::string& name) {
    std::optional<Live> live = Find(name);
    if (!live) throw eng::GameError("No skeleton is registered as '" + name + "'.");
    return *live;
}

void SpineComponent::Play(const std::string& name, std::string_view animation, bool loop) {
    std::optional<Live> live = Find(name);
    if (!live) return;
    const skel::SkeletonData* data = live->skeleton->GetSkeletonData();
    // Has to come before the reset below, or a misspelt animation name would stop what is playing.
    if (!data || !data->FindAnimation(animation)) {
        DebuggerExtension::LogWarning("Skeleton '" + name + "' has no animation '" + std::string(animation) + "'.");
        return;
    }
    live->skeleton->SetToSetupPose();
    live->state->ClearTracks();
    live->state->SetAnimation(0, animation, loop);
}

bool SpineComponent::Has(const std::string& name, std::string_view animation) {
    std::optional<Live> live = Find(name);
    const skel::SkeletonData* data = live ? live->skeleton->GetSkeletonData() : nullptr;
    return data && data->FindAnimation(animation);
}

float SpineComponent::GetAnimationTime(const std::string& name, std::string_view animation) {
    const skel::SkeletonData* data = Lookup(name).skeleton->GetSkeletonData();
    const skel::SkeletonData::Animation* found = data ? data->FindAnimation(animation) : nullptr;
    // 0 can mean no skeleton data, no such animation or one of zero length; Has tells the last
    // from the other two.
    return found ? found->duration : 0.0f;
}

void SpineComponent::SetTimeScale(const std::string& name, float timeScale) { Lookup(name).state->SetTimeScale(timeScale); }

}  // namespace GameMain::Runtime
