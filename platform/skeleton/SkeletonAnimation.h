#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/ScriptComponent.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/IAnimationStateComponent.h"
#include "platform/skeleton/ISkeletonComponent.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

// A skeleton with its animation state on a scene object. In Awake it builds both from its
// data: the initial skin (none when the name is empty or unknown, logged), the slots in their
// setup pose, and the animation named by `animationName` on track 0 when there is one. In
// Update the state runs on game time and poses the skeleton. onStart and onComplete are
// called with the animation's name for every entry of the state.
class SkeletonAnimation final : public eng::ScriptComponent, public ISkeletonComponent, public IAnimationStateComponent {
public:
    // Template fields.
    std::shared_ptr<SkeletonData> skeletonDataAsset;
    std::string initialSkinName;
    std::string animationName;
    bool loop = false;

    std::function<void(const std::string&)> onStart;
    std::function<void(const std::string&)> onComplete;

    // Null while it has no data.
    Skeleton* GetSkeleton() { return m_Skeleton ? &*m_Skeleton : nullptr; }
    AnimationState* GetAnimationState() { return m_State ? &*m_State : nullptr; }
    // Track 0's animation, "" for none.
    std::string AnimationName() const;
    // The shown skin's name, "" for none.
    std::string SkinName() const;

    const SkeletonData* GetSkeletonData() const override { return skeletonDataAsset.get(); }
    void SetToSetupPose() override;
    void ClearTracks() override;
    bool SetAnimation(int track, std::string_view animation, bool loop) override;
    void SetTimeScale(float scale) override;

    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;

private:
    std::optional<Skeleton> m_Skeleton;
    std::optional<AnimationState> m_State;
};

}  // namespace skel
