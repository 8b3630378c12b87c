#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/ScrollChangedEvent.h"

namespace eng {

class PointerEventData;
class RectTransform;

// A content rectangle scrolled inside a viewport (the view's own rectangle unless one is
// set), horizontally and/or vertically, and kept inside it: no inertia, no elastic edges.
// The content is a child of the viewport, moved by its anchored position. Drags and the
// wheel come from the UI input pass; a component that forwards events to the view calls the
// same public handlers. A wheel delta counts in pixels times the sensitivity; up (+y) moves
// the content down, towards its top.
// The normalised position is 0..1 per axis, 0 at the left and at the bottom. Along an axis
// where the content is no larger than the viewport it sits at its pivot's side and reads 0.
// In LateUpdate the view pulls a content that someone else moved back inside, then raises
// onValueChanged once if the content moved since the last LateUpdate, whoever moved it.
class ScrollView final : public ScriptComponent, public IUiHandler {
public:
    ScrollChangedEvent onValueChanged{this};

    Ref<RectTransform> Content() const { return m_Content; }
    void SetContent(Ref<RectTransform> content);
    // The set viewport, else the view's own RectTransform.
    RectTransform* Viewport() const;
    void SetViewport(Ref<RectTransform> viewport);
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool v) { m_Horizontal = v; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool v) { m_Vertical = v; }
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float v) { m_ScrollSensitivity = v; }

    // (0, 0) without a content.
    base::Vector2 NormalizedPosition() const;
    // Each value is clamped to 0..1; both axes move, whichever are enabled for dragging.
    void SetNormalizedPosition(base::Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
    bool IsDragging() const { return m_Dragging; }

    // The input pass's handling; nothing happens while the view is not active and enabled.
    void OnBeginDrag(const PointerEventData& data);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);
    void OnScroll(const PointerEventData& data);

    uint32_t HandledKinds() const override;
    void HandleUi(UiEventKind kind, BaseEventData& data) override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Minimum and maximum corners in the viewport's local space.
    struct Bounds {
        base::Vector2 min;
        base::Vector2 max;
        bool operator==(const Bounds&) const = default;
    };
    Bounds ViewBounds() const;
    // The content's rectangle, grown to the viewport's size around the content's pivot
    // along an axis where it is smaller; false without a content.
    bool ContentBounds(Bounds& out) const;
    // How far the content, moved by delta, must move again along the enabled axes to stay inside.
    base::Vector2 Offset(base::Vector2 delta) const;
    // Moves the content along the enabled axes only.
    void MoveContentTo(base::Vector2 anchored);
    void SetNormalized(int axis, float value);
    // What LateUpdate compares to tell that the content moved.
    void RememberBounds();

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    float m_ScrollSensitivity = 1;
    bool m_Dragging = false;
    base::Vector2 m_PointerStart;
    base::Vector2 m_ContentStart;
    Bounds m_SeenContent;
    Bounds m_SeenView;
};

}  // namespace eng
