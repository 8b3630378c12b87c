#pragma once
#include "platform/engine/ScriptComponent.h"

namespace eng {

class RectTransform;

// Sizes its object's rectangle from the text on the same object: unconstrained leaves an axis
// alone, the minimum size is 0 for a text, the preferred size is the text's preferred width,
// or its preferred height at the rectangle's current width. There are no layout groups, so
// the updates run when asked (SetLayoutHorizontal/Vertical) and when the text is laid out
// by a caller that wants it.
class SizeFitter final : public ScriptComponent {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode) { m_HorizontalFit = mode; }
    FitMode VerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode) { m_VerticalFit = mode; }

    void SetLayoutHorizontal();
    void SetLayoutVertical();

    static void RegisterType();

private:
    void Fit(int axis, FitMode mode);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace eng
