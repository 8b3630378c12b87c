#pragma once
#include "platform/effects/UiDissolve.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

// Plays a dissolve effect and ends after its duration plus its initial delay, in game time.
// The waiting task belongs to one run: a reset or a stop ends it, so that run fires no end.
// Without the effect (none set, or Play before OnInit) it warns and ends on the next frame.
class UIEffectAnimation final : public UIAnimation {
public:
    void OnInit(IAnimationProxy* form) override;
    IAnimation& Play() override;
    void AnimationReset() override;
    bool IsPlaying() const override;
    IAnimation& Stop() override;

    eng::Ref<fx::UiDissolve> uIDissolve;

    static void RegisterType();

private:
    fx::UiDissolve::EffectPlayer* Player() const;
    eng::Task WaitEffect(double seconds);
    void DropWait();

    // The effect whose player OnInit took.
    eng::Ref<fx::UiDissolve> effectPlayer;
    eng::TaskId m_Wait = 0;
};

}  // namespace GameMain::Runtime
