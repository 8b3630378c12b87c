/*
 * Runs a start and a next-frame end with no playback between; Stop also drops the callbacks,
 * whereas AnimationReset only withdraws the pending end.
 */
#include "ui/UISpineAnimation.h"

#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

IAnimation& UISpineAnimation::Play() {
    OnStart();
    EndNextFrame();
    return *this;
}

IAnimation& UISpineAnimation::Stop() {
    ClearCallbacks();
    CancelDeferredEnd();
    return *this;
}

void UISpineAnimation::RegisterType() {
    auto builder = eng::ComponentTypes::Register<UISpineAnimation>("UISpineAnimation");
    AnimationFields(builder).Field("spineObj", &UISpineAnimation::spineObj);
}

}  // namespace GameMain::Runtime
