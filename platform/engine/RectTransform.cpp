/*
 * Derives a UI rectangle from its parent's rectangle, anchors, pivot and size delta, working up
 * the parent chain on each call. The anchored position is not stored but read as the local
 * position less the anchor point. Setters that alter the rectangle therefore go through
 * ChangeRect, which records anchored positions first and replays them afterwards.
 */
#include "platform/engine/RectTransform.h"

#include <utility>
#include <vector>

#include "platform/engine/ComponentCast.h"

namespace eng {

using base::Vector2;
using base::Vector3;

namespace {
Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Does not look beneath a child of another kind: it counts as a zero rectangle, so nothing below
// it shifts.
void CollectAnchored(RectTransform& rt, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    out.emplace_back(&rt, rt.AnchoredPosition());
    for (Transform* child : rt.Children())
        if (auto* c = ComponentCast<RectTransform>(child)) CollectAnchored(*c, out);
}
}  // namespace

template <typename F>
void RectTransform::ChangeRect(F&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Must come before the change, which may move the anchor points these positions are measured
    // from. The list holds raw pointers, so change must not destroy a transform.
    CollectAnchored(*this, kept);
    change();
    for (auto& [rt, anchored] : kept) rt->PlaceAt(anchored);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeRect([&] { m_AnchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeRect([&] { m_AnchorMax = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeRect([&] { m_Pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeRect([&] { m_SizeDelta = v; });
}

base::Rect RectTransform::ParentRect() const {
    auto* parent = ComponentCast<RectTransform>(Parent());
    return parent ? parent->Rect() : base::Rect();
}

Vector2 RectTransform::Size() const {
    // A parent 800 wide with anchors 0 and 1 and a delta of -20 gives 780; equal anchors leave the
    // delta as the size.
    return Scale(ParentRect().Size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

base::Rect RectTransform::Rect() const {
    Vector2 size = Size();
    return {-Scale(m_Pivot, size), size};
}

Vector2 RectTransform::AnchorPoint() const {
    base::Rect parent = ParentRect();
    Vector2 anchor = m_AnchorMin + Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return parent.Position() + Scale(parent.Size(), anchor);
}

Vector2 RectTransform::AnchoredPosition() const { return LocalPosition().XY() - AnchorPoint(); }

void RectTransform::SetAnchoredPosition(Vector2 v) { PlaceAt(v); }

void RectTransform::PlaceAt(Vector2 anchored) {
    Vector2 p = AnchorPoint() + anchored;
    SetLocalPosition({p.x, p.y, LocalPosition().z});
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Scale(m_SizeDelta, m_Pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - OffsetMin();
    // Moves the pivot by its share so that the upper-right corner stays: pivot 0.5, delta 100,
    // anchored 0 and a new minimum of -30 give shift 20, delta 80 and anchored 10, and the maximum
    // remains 50.
    Vector2 anchored = AnchoredPosition() + Scale(shift, Vector2::One() - m_Pivot);
    ChangeRect([&] { m_SizeDelta -= shift; });
    PlaceAt(anchored);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Scale(m_SizeDelta, Vector2::One() - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - OffsetMax();
    Vector2 anchored = AnchoredPosition() + Scale(shift, m_Pivot);
    // This puts the old anchored position back, so the new one is applied after it.
    ChangeRect([&] { m_SizeDelta += shift; });
    PlaceAt(anchored);
}

void RectTransform::SetSizeAlongAxis(Axis axis, float size) {
    Vector2 parentSize = ParentRect().Size();
    Vector2 delta = m_SizeDelta;
    // Size 300 in a parent 800 wide with anchors 0.25 and 0.75 needs a delta of -100.
    if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    else delta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    base::Rect r = Rect();
    return {TransformPoint({r.XMin(), r.YMin(), 0}), TransformPoint({r.XMin(), r.YMax(), 0}),
            TransformPoint({r.XMax(), r.YMax(), 0}), TransformPoint({r.XMax(), r.YMin(), 0})};
}

}  // namespace eng
