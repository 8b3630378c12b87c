/*
 * Plays a legacy clip and times its end with a task instead of watching the component. Play, Stop
 * and AnimationReset each call DropWait, which cancels the clip wait and the next-frame end alike,
 * to keep an earlier run's end out of a later one.
 */
#include "ui/UnityAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

bool UnityAnimation::IsPlaying() const {
    const eng::LegacyAnimation* animation = m_animation.Get();
    return animation && animation->IsPlaying();
}

eng::Task UnityAnimation::WaitClip(double seconds) {
    co_await eng::WaitGameSeconds(seconds);
    // Cleared before OnEnd, so that a callback which plays or stops this animation again does not
    // make DropWait stop the task it is being called from.
    m_waitAnimationCor = 0;
    OnEnd();
}

void UnityAnimation::DropWait() {
    if (m_waitAnimationCor != 0) StopTask(std::exchange(m_waitAnimationCor, 0));
    CancelDeferredEnd();
}

IAnimation& UnityAnimation::Play() {
    // A run still held (no reset or stop since) gives way to a fresh one from the clip's start.
    DropWait();
    OnStart();
    eng::LegacyAnimation* animation = m_animation.Get();
    if (!animation || !animation->Clip()) {
        fw::Log::Warning("UnityAnimation on '{0}': {1}; it ends at once.", GetGameObject()->Path(),
                         animation ? "the animation has no clip" : "no animation component is set");
        EndNextFrame();
        return *this;
    }
    animation->Stop();
    animation->Play();
    // The length is read once, here: a clip of 1.5 seconds ends the run after 1.5 game seconds,
    // whatever the component does meanwhile.
    m_waitAnimationCor = StartTask(WaitClip(animation->Clip()->length));
    if (m_waitAnimationCor == 0) EndNextFrame();
    return *this;
}

void UnityAnimation::AnimationReset() {
    ClearCallbacks();
    DropWait();
    if (eng::LegacyAnimation* animation = m_animation.Get()) animation->Rewind();
}

IAnimation& UnityAnimation::Stop() {
    ClearCallbacks();
    if (eng::LegacyAnimation* animation = m_animation.Get()) animation->Stop();
    DropWait();
    return *this;
}

void UnityAnimation::RegisterType() {
    auto builder = eng::ComponentTypes::Register<UnityAnimation>("UnityAnimation");
    AnimationFields(builder).Field("m_animation", &UnityAnimation::m_animation);
}

}  // namespace GameMain::Runtime
