/*
 * Drives a UI element's x and y scale: enabling and Reset set begin, and Play tweens to end.
 */
#include "ui/TweenScale.h"

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void TweenScale::OnEnable() {
    if (!tran) return;
    base::Vector3 scale = tran->LocalScale();
    if (scale.x != begin.x || scale.y != begin.y) SetScale(begin);
}

void TweenScale::Play() {
    if (!tran) {
        eng::GameObject::Destroy(this);
        return;
    }
    // Read when Play runs and passed as the target's z, so end (2, 2) with a current z of 1 gives
    // (2, 2, 1).
    float z = tran->LocalScale().z;
    Start(tw::Tweens::Scale(tran.Get(), {end.x, end.y, z}, time));
}

void TweenScale::Reset() {
    if (!tran) return;
    CancelTween();
    SetScale(begin);
}

// Uses tran unchecked: callers test it first.
void TweenScale::SetScale(base::Vector2 scale) { tran->SetLocalScale({scale.x, scale.y, tran->LocalScale().z}); }

void TweenScale::RegisterType() {
    auto builder = eng::ComponentTypes::Register<TweenScale>("TweenScale");
    builder.Field("tran", &TweenScale::tran);
    TimingFields(builder).Field("begin", &TweenScale::begin).Field("end", &TweenScale::end);
}

}  // namespace GameMain::Runtime
