#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/UIAnimation.h"

namespace GameMain::Runtime {

// Stands for a skeleton animation but names none to play, so it drives nothing: Play fires
// the start chain and ends on the next frame, so that its owner never waits for ever.
class UISpineAnimation final : public UIAnimation {
public:
    IAnimation& Play() override;
    void AnimationReset() override { CancelDeferredEnd(); }
    bool IsPlaying() const override { return false; }
    IAnimation& Stop() override;
    void OnInit(IAnimationProxy*) override {}

    eng::Ref<eng::GameObject> spineObj;

    static void RegisterType();
};

}  // namespace GameMain::Runtime
