#pragma once
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

// Plays the default clip of a legacy animation component and ends once the clip's length
// has passed in game time. Without a component or a clip it warns and ends on the next frame.
class UnityAnimation final : public UIAnimation {
public:
    IAnimation& Play() override;
    void AnimationReset() override;
    bool IsPlaying() const override;
    IAnimation& Stop() override;
    void OnInit(IAnimationProxy*) override {}

    eng::Ref<eng::LegacyAnimation> m_animation;

    static void RegisterType();

private:
    eng::Task WaitClip(double seconds);
    void DropWait();

    eng::TaskId m_waitAnimationCor = 0;
};

}  // namespace GameMain::Runtime
