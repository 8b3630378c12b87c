#include "hexmap/YunMove.h"

#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

void YunMove::Start() {
    rectTransform = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rectTransform) {
        fw::Log::Error(base::Format("[YunMove] >> '{0}' is not a UI element; it does not drift", GetGameObject()->Path()));
        return;
    }
    Restart();
}

void YunMove::Show() {
    if (rectTransform) Restart();
}

void YunMove::Restart() {
    base::Vector2 anchored = rectTransform->AnchoredPosition();
    rectTransform->SetAnchoredPosition({startPosX, anchored.y});
    // A tween never completes inside the call that made it, so a drift of 0 s comes back a
    // frame later rather than at once.
    tw::Tween* drift = tw::Tweens::PositionAxis(rectTransform.Get(), 0, endPosX, time, true);
    if (!drift) return;
    drift->Delay(delayTime).OnDone([this] { Show(); });
    tween = drift->Id();
}

void YunMove::OnDestroy() { tw::Tweens::CancelAll(GetGameObject()); }

}  // namespace GameMain::Runtime
