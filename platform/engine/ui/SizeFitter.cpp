/*
 * Sets one axis of the object's rectangle at a time, from the fit mode of that axis and the Text
 * beside it.
 */
#include "platform/engine/ui/SizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Text.h"

namespace eng {

void SizeFitter::SetLayoutHorizontal() { Fit(0, m_HorizontalFit); }

// Run this after the horizontal fit when both are used, because the preferred height depends on
// the width.
void SizeFitter::SetLayoutVertical() { Fit(1, m_VerticalFit); }

void SizeFitter::Fit(int axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) return;
    auto* rect = ComponentCast<RectTransform>(GetTransform());
    if (!rect) return;
    // Stays 0 for the minimum size, and also for the preferred size when the object has no Text.
    float size = 0;
    if (mode == FitMode::PreferredSize)
        if (Text* text = GetComponent<Text>()) size = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    rect->SetSizeAlongAxis(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void SizeFitter::RegisterType() {
    ComponentTypes::Register<SizeFitter>("SizeFitter")
        .Property("horizontalFit", &SizeFitter::HorizontalFit, &SizeFitter::SetHorizontalFit)
        .Property("verticalFit", &SizeFitter::VerticalFit, &SizeFitter::SetVerticalFit);
}

}  // namespace eng
