/*
 * Drives a UI element's anchored position: enabling the component and Reset both put it at begin,
 * and Play tweens it to end through the base's Start.
 */
#include "ui/TweenPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void TweenPosition::OnEnable() {
    if (!tran) return;
    base::Vector2 at = tran->AnchoredPosition();
    if (at.x != begin.x || at.y != begin.y) tran->SetAnchoredPosition(begin);
}

void TweenPosition::Play() {
    // Only end and time go into the tween; begin has no part here.
    if (!tran) {
        eng::GameObject::Destroy(this);
        return;
    }
    Start(tw::Tweens::AnchoredPosition(tran.Get(), end, time));
}

void TweenPosition::Reset() {
    if (!tran) return;
    // Cancelled first, so no later step of the tween overwrites begin.
    CancelTween();
    tran->SetAnchoredPosition(begin);
}

void TweenPosition::RegisterType() {
    auto builder = eng::ComponentTypes::Register<TweenPosition>("TweenPosition");
    builder.Field("tran", &TweenPosition::tran);
    TimingFields(builder).Field("begin", &TweenPosition::begin).Field("end", &TweenPosition::end);
}

}  // namespace GameMain::Runtime
