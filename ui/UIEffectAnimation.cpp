/*
 * Runs a dissolve effect and times its end with a task of its own instead of asking the effect. A
 * pending end is either that task or the base's deferred end, and DropWait clears both before a
 * new Play and on Reset or Stop.
 */
#include "ui/UIEffectAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

void UIEffectAnimation::OnInit(IAnimationProxy*) {
    // Play uses this copy, so a later change of uIDissolve counts only after another OnInit.
    effectPlayer = uIDissolve;
    if (!effectPlayer)
        fw::Log::Warning("UIEffectAnimation on '{0}': no dissolve effect is set.", GetGameObject()->Path());
}

// The result points into the effect and is valid only while that lives, so callers fetch it anew
// and never store it.
fx::UiDissolve::EffectPlayer* UIEffectAnimation::Player() const {
    fx::UiDissolve* effect = effectPlayer.Get();
    return effect ? &effect->effectPlayer : nullptr;
}

bool UIEffectAnimation::IsPlaying() const {
    fx::UiDissolve::EffectPlayer* player = Player();
    return player && player->IsPlaying();
}

eng::Task UIEffectAnimation::WaitEffect(double seconds) {
    co_await eng::WaitGameSeconds(seconds);
    // Cleared before OnEnd: an end callback may call Play, whose DropWait would otherwise stop the
    // task that is still running it.
    m_Wait = 0;
    OnEnd();
}

void UIEffectAnimation::DropWait() {
    if (m_Wait != 0) StopTask(std::exchange(m_Wait, 0));
    CancelDeferredEnd();
}

IAnimation& UIEffectAnimation::Play() {
    DropWait();
    fx::UiDissolve::EffectPlayer* player = Player();
    if (!player) {
        fw::Log::Warning("UIEffectAnimation on '{0}': no dissolve effect to play (none set, or not initialised); "
                         "it ends at once.",
                         GetGameObject()->Path());
        OnStart();
        EndNextFrame();
        return *this;
    }
    player->Play();
    OnStart();
    // A duration of 1.5 with an initial delay of 0.5 waits 2 seconds.
    m_Wait = StartTask(WaitEffect(static_cast<double>(player->Duration()) + player->InitialDelay()));
    // No task was started, so the end comes from the deferred call instead.
    if (m_Wait == 0) EndNextFrame();
    return *this;
}

void UIEffectAnimation::AnimationReset() {
    if (fx::UiDissolve::EffectPlayer* player = Player()) player->Reset();
    DropWait();
}

IAnimation& UIEffectAnimation::Stop() {
    if (fx::UiDissolve::EffectPlayer* player = Player()) player->Stop();
    DropWait();
    return *this;
}

void UIEffectAnimation::RegisterType() {
    auto builder = eng::ComponentTypes::Register<UIEffectAnimation>("UIEffectAnimation");
    AnimationFields(builder).Field("uIDissolve", &UIEffectAnimation::uIDissolve);
}

}  // namespace GameMain::Runtime
