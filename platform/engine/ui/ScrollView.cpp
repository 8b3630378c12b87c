/*
 * Scrolls a content rectangle by changing its anchored position, with the geometry compared in the
 * viewport's local space. Drag and wheel handlers work out a wanted position, have Offset correct
 * it at the edges and hand it to MoveContentTo. They raise no event themselves: LateUpdate
 * compares the bounds with those last seen and notifies. A drag relies on the start points that
 * OnBeginDrag stores, and disabling the view ends it.
 */
#include "platform/engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectMath.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace eng {

namespace {
float& At(base::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const base::Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void ScrollView::SetContent(Ref<RectTransform> content) {
    m_Content = content;
    RememberBounds();
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* set = m_Viewport.Get()) return set;
    return ComponentCast<RectTransform>(GetTransform());
}

void ScrollView::SetViewport(Ref<RectTransform> viewport) {
    m_Viewport = viewport;
    RememberBounds();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    RectTransform* view = Viewport();
    if (!view) return {};
    base::Rect r = view->Rect();
    return {r.Position(), r.Position() + r.Size()};
}

bool ScrollView::ContentBounds(Bounds& out) const {
    RectTransform* content = m_Content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return false;
    bool first = true;
    // Going through world corners takes the content's own scale and rotation into account; the
    // result is the box around the four corners.
    for (const base::Vector3& corner : content->WorldCorners()) {
        base::Vector3 local = viewport->InverseTransformPoint(corner);
        base::Vector2 p(local.x, local.y);
        out.min = first ? p : base::Vector2(std::min(out.min.x, p.x), std::min(out.min.y, p.y));
        out.max = first ? p : base::Vector2(std::max(out.max.x, p.x), std::max(out.max.y, p.y));
        first = false;
    }
    // A smaller content is treated as if it filled the view. With a view of 100, a content of 60
    // and pivot 0.25, the excess of 40 adds 10 below and 30 above, so the edge rules hold the
    // content by its pivot.
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = (At(view.max, axis) - At(view.min, axis)) - (At(out.max, axis) - At(out.min, axis));
        if (excess <= 0) continue;
        float pivot = At(content->Pivot(), axis);
        At(out.min, axis) -= excess * pivot;
        At(out.max, axis) += excess * (1 - pivot);
    }
    return true;
}

// Example: view 0..100, content -50..150 and delta 70 would put the low edge at 20, so below is
// -20 and the content ends flush at 0. ContentBounds never returns less than the view's size, so
// closing one gap can't open the other.
base::Vector2 ScrollView::Offset(base::Vector2 delta) const {
    base::Vector2 offset;
    Bounds content;
    if (!ContentBounds(content)) return offset;
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? m_Horizontal : m_Vertical)) continue;
        float below = At(view.min, axis) - (At(content.min, axis) + At(delta, axis));
        float above = At(view.max, axis) - (At(content.max, axis) + At(delta, axis));
        if (below < 0)
            At(offset, axis) = below;  // a gap at the low edge
        else if (above > 0)
            At(offset, axis) = above;  // a gap at the high edge
    }
    return offset;
}

void ScrollView::MoveContentTo(base::Vector2 anchored) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    base::Vector2 now = content->AnchoredPosition();
    // A disabled axis keeps its current coordinate, whatever the caller worked out for it.
    if (!m_Horizontal) anchored.x = now.x;
    if (!m_Vertical) anchored.y = now.y;
    if (anchored != now) content->SetAnchoredPosition(anchored);
}

base::Vector2 ScrollView::NormalizedPosition() const {
    base::Vector2 out;
    Bounds content;
    if (!ContentBounds(content)) return out;
    Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // The hidden length is what the view can't show. A content of -50..250 in a view of 0..100
        // hides 200, of which 50 lies below, so the axis reads 0.25. With nothing hidden there is
        // no division and it reads 0.
        float hidden = (At(content.max, axis) - At(content.min, axis)) - (At(view.max, axis) - At(view.min, axis));
        At(out, axis) = hidden > 0 ? (At(view.min, axis) - At(content.min, axis)) / hidden : 0;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(base::Vector2 position) {
    // The second call reads the position the first one wrote, so neither undoes the other's axis.
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollView::SetNormalized(int axis, float value) {
    RectTransform* content = m_Content.Get();
    Bounds bounds;
    if (!content || !ContentBounds(bounds) || std::isnan(value)) return;
    Bounds view = ViewBounds();
    float hidden = (At(bounds.max, axis) - At(bounds.min, axis)) - (At(view.max, axis) - At(view.min, axis));
    if (hidden <= 0) return;
    // The inverse of NormalizedPosition: 0.25 of 200 hidden puts the low edge 50 below the view's.
    // The anchored position is then shifted by the difference from the present edge, so the
    // anchors needn't be known.
    float wantedMin = At(view.min, axis) - base::Mathf::Clamp01(value) * hidden;
    base::Vector2 anchored = content->AnchoredPosition();
    At(anchored, axis) += wantedMin - At(bounds.min, axis);
    content->SetAnchoredPosition(anchored);
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    RectTransform* view = Viewport();
    if (!IsActiveAndEnabled() || !m_Content || !view) return;
    // The start is kept in the viewport's space, which stays put while the content moves. If the
    // point can't be converted, no drag begins.
    if (!RectMath::ScreenPointToLocal(*view, data.position, m_PointerStart)) return;
    m_ContentStart = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* view = Viewport();
    base::Vector2 cursor;
    if (!m_Dragging || !IsActiveAndEnabled() || !m_Content || !view ||
        !RectMath::ScreenPointToLocal(*view, data.position, cursor))
        return;
    // Measured from the drag's start, not from the last event: a finger that went 30 past an edge
    // must come back 30 before the content follows again.
    base::Vector2 position = m_ContentStart + (cursor - m_PointerStart);
    // Offset expects a move relative to where the content is now, hence the subtraction.
    position += Offset(position - m_Content->AnchoredPosition());
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(const PointerEventData&) { m_Dragging = false; }

void ScrollView::OnScroll(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !m_Content) return;
    // With sensitivity 20, a wheel delta of (0, 1) moves the content by -20 along y.
    base::Vector2 delta(data.scrollDelta.x, -data.scrollDelta.y);
    // A view that scrolls along one axis only takes the wheel's larger part along it.
    if (m_Vertical && !m_Horizontal) delta = {0, std::abs(delta.x) > std::abs(delta.y) ? delta.x : delta.y};
    // An upward wheel arrives here as (0, -1) and becomes (-1, 0), moving the content left.
    if (m_Horizontal && !m_Vertical) delta = {std::abs(delta.y) > std::abs(delta.x) ? delta.y : delta.x, 0};
    base::Vector2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    position += Offset(position - m_Content->AnchoredPosition());
    MoveContentTo(position);
}

uint32_t ScrollView::HandledKinds() const {
    return UiKindBit(UiEventKind::BeginDrag) | UiKindBit(UiEventKind::Drag) | UiKindBit(UiEventKind::EndDrag) |
           UiKindBit(UiEventKind::Scroll);
}

void ScrollView::HandleUi(UiEventKind kind, BaseEventData& data) {
    auto* pointer = dynamic_cast<PointerEventData*>(&data);
    if (!pointer) return;
    switch (kind) {
        case UiEventKind::BeginDrag: return OnBeginDrag(*pointer);
        case UiEventKind::Drag: return OnDrag(*pointer);
        case UiEventKind::EndDrag: return OnEndDrag(*pointer);
        case UiEventKind::Scroll: return OnScroll(*pointer);
        default: return;
    }
}

// Taken on enabling and when the content or viewport is replaced, so that the swap itself isn't
// reported as scrolling.
void ScrollView::RememberBounds() {
    m_SeenView = ViewBounds();
    if (!ContentBounds(m_SeenContent)) m_SeenContent = {};
}

void ScrollView::OnEnable() { RememberBounds(); }

void ScrollView::OnDisable() { m_Dragging = false; }

void ScrollView::LateUpdate() {
    // During a drag OnDrag does the correcting. Otherwise the pull back comes before the
    // comparison below, so listeners get one call with the corrected position.
    if (!m_Dragging) {
        base::Vector2 offset = Offset({});
        if (offset != base::Vector2() && m_Content) MoveContentTo(m_Content->AnchoredPosition() + offset);
    }
    Bounds content;
    if (!ContentBounds(content)) content = {};
    Bounds view = ViewBounds();
    if (content == m_SeenContent && view == m_SeenView) return;
    // Stored before the event is raised: a listener that moves the content is noticed in the next
    // LateUpdate. A resized viewport counts as a change too.
    m_SeenContent = content;
    m_SeenView = view;
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::RegisterType() {
    // Content and viewport are stored directly here, without taking the bounds; OnEnable does
    // that.
    ComponentTypes::Register<ScrollView>("ScrollView")
        .Property("content", &ScrollView::Content, [](ScrollView& s, Ref<RectTransform> c) { s.m_Content = c; })
        .Property("viewport", [](const ScrollView& s) { return s.m_Viewport; },
                  [](ScrollView& s, Ref<RectTransform> v) { s.m_Viewport = v; })
        .Property("horizontal", &ScrollView::Horizontal, &ScrollView::SetHorizontal)
        .Property("vertical", &ScrollView::Vertical, &ScrollView::SetVertical)
        .Property("scrollSensitivity", &ScrollView::ScrollSensitivity, &ScrollView::SetScrollSensitivity)
        .Field("onValueChanged", &ScrollView::onValueChanged);
}

}  // namespace eng
