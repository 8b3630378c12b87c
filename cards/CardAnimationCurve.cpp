/*
 * Places a card on its path and blends its angle and scale, all from the one progress value that
 * the base class stored.
 */
#include "cards/CardAnimationCurve.h"

#include "cards/CardLayoutItem.h"
#include "cards/CubicBezierUtils.h"
#include "platform/base/Mathf.h"

namespace GameMain::Runtime {

void CardAnimationCurve::BeginAnimation() {
    item->NormalSort();
    IsCompletle = false;
    progress = 0;
    if (!pointLine.empty()) item->SetPos3D(pointLine.front());
    item->SetScale(originScale);
    item->SetRot(originAngle);
}

void CardAnimationCurve::UpdateProgress(float /*value*/) {
    // Clamped before use, because the Lerp calls below are unclamped and a long last frame would
    // carry the card past its final pose.
    if (progress > 1) progress = 1;
    if (!pointLine.empty()) item->SetPos3D(CubicBezierUtils::Bezier(pointLine, progress));
    item->SetRot(base::Mathf::LerpUnclamped(originAngle, finalAngle, progress));
    item->SetScale(base::Mathf::LerpUnclamped(originScale, finalScale, progress));
    if (progress >= 1) IsCompletle = true;
}

}  // namespace GameMain::Runtime
