/*
 * Runs a skeleton and its animation state as one scene component. Awake creates the two together,
 * or neither when the data is missing, and every later call tests for that and does nothing or
 * returns an empty result. Each Update advances the state first and then copies track 0 onto the
 * skeleton.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace skel {

void SkeletonAnimation::RegisterType() {
    using S = SkeletonAnimation;
    eng::ComponentTypes::Register<S>("SkeletonAnimation")
        .Field("skeletonDataAsset", &S::skeletonDataAsset)
        .Field("initialSkinName", &S::initialSkinName)
        .Field("AnimationName", &S::animationName)
        .Field("loop", &S::loop);
}

void SkeletonAnimation::Awake() {
    if (!skeletonDataAsset) {
        eng::EngineLog::Warning(base::Format("SkeletonAnimation on '{0}' has no skeleton data", GetGameObject()->Name()));
        return;
    }
    m_Skeleton.emplace(skeletonDataAsset);
    m_State.emplace(skeletonDataAsset);
    if (!initialSkinName.empty()) {
        std::shared_ptr<Skin> skin = skeletonDataAsset->FindSkin(initialSkinName);
        if (!skin)
            eng::EngineLog::Warning(base::Format("SkeletonAnimation on '{0}': no skin '{1}'", GetGameObject()->Name(),
                                                 initialSkinName));
        // An unknown name hands over null here, which leaves the skeleton on the default skin
        // alone.
        m_Skeleton->SetSkin(std::move(skin));
    }
    m_Skeleton->ResetSlotsToSetup();
    // The callback member is looked up when the event fires, so it may be set or replaced after
    // Awake. The handler captures this component, which also owns the state that holds the
    // handler.
    m_State->Start.Add([this](TrackEntry& e) {
        if (onStart) onStart(e.Animation());
    });
    m_State->Complete.Add([this](TrackEntry& e) {
        if (onComplete) onComplete(e.Animation());
    });
    // Playing here only sets the entry; its start callback comes with the first Update. An unknown
    // name leaves track 0 empty.
    if (!animationName.empty() && !m_State->Play(0, animationName, loop))
        eng::EngineLog::Warning(base::Format("SkeletonAnimation on '{0}': no animation '{1}'", GetGameObject()->Name(),
                                             animationName));
}

void SkeletonAnimation::Update() {
    if (!m_State) return;
    m_State->Update(static_cast<float>(eng::Time::ToSeconds(eng::Time::GameDelta())));
    // Applied after the callbacks have run, so an animation that one of them sets on track 0 is
    // already the one posed, at time 0.
    m_State->Apply(*m_Skeleton);
}

std::string SkeletonAnimation::AnimationName() const {
    TrackEntry* entry = m_State ? m_State->Current(0) : nullptr;
    // A finished animation that does not loop stays on its track, so its name is still returned
    // after completion.
    return entry ? entry->Animation() : std::string();
}

std::string SkeletonAnimation::SkinName() const {
    return m_Skeleton && m_Skeleton->GetSkin() ? m_Skeleton->GetSkin()->Name() : std::string();
}

void SkeletonAnimation::SetToSetupPose() {
    if (m_Skeleton) m_Skeleton->ResetSlotsToSetup();
}

void SkeletonAnimation::ClearTracks() {
    if (m_State) m_State->StopAll();
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loopIt) {
    // False also when there is no state, or when the track is negative.
    return m_State && m_State->Play(track, animation, loopIt) != nullptr;
}

void SkeletonAnimation::SetTimeScale(float scale) {
    if (m_State) m_State->SetTimeScale(scale);
}

}  // namespace skel
