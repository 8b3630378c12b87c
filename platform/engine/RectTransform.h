#pragma once
#include <array>

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Transform.h"

namespace eng {

// The Transform of a UI object: a rectangle placed against its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size) and an
// anchored position (pivot relative to the anchor point). Adding one replaces the object's
// Transform. The local position stays the stored truth; when this rectangle changes, the
// RectTransforms below keep their anchored positions. A parent that is not a RectTransform
// counts as a zero rectangle at its origin.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;

    base::Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(base::Vector2 v);
    base::Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(base::Vector2 v);
    base::Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(base::Vector2 v);
    base::Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(base::Vector2 v);
    base::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(base::Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    base::Vector2 OffsetMin() const;
    void SetOffsetMin(base::Vector2 v);
    base::Vector2 OffsetMax() const;
    void SetOffsetMax(base::Vector2 v);

    base::Vector2 Size() const;
    // In local space: the pivot is at the origin.
    base::Rect Rect() const;
    // Size along one axis with the current anchors (the size delta absorbs the difference).
    void SetSizeAlongAxis(Axis axis, float size);
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<base::Vector3, 4> WorldCorners() const;
    // The parent's rectangle in the parent's local space.
    base::Rect ParentRect() const;

private:
    base::Vector2 AnchorPoint() const;
    void PlaceAt(base::Vector2 anchored);
    template <typename F>
    void ChangeRect(F&& change);

    base::Vector2 m_AnchorMin{0.5f, 0.5f};
    base::Vector2 m_AnchorMax{0.5f, 0.5f};
    base::Vector2 m_Pivot{0.5f, 0.5f};
    base::Vector2 m_SizeDelta{100, 100};
};

}  // namespace eng
