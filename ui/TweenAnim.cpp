#include "ui/TweenAnim.h"

#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void TweenAnim::CancelTween() {
    // Ids are never 0: before any Play there is nothing of ours to cancel.
    if (tweenId != 0) tw::Tweens::Cancel(tweenId);
}

void TweenAnim::Start(tw::Tween* tween) {
    CancelTween();
    if (!tween) return;
    tween->Delay(delay).Ease(type);
    tweenId = tween->Id();
}

}  // namespace GameMain::Runtime
