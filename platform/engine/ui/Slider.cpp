/*
 * Keeps a number inside a range and lets a pointer set it by its place along the rectangle. A
 * press or drag becomes a fraction of the length, then a value, which Clamped fits to the range
 * and to whole numbers if asked. Listeners are called only when the resulting value differs from
 * the one before.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/RectMath.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/events/PointerEventData.h"

namespace eng {

float Slider::Clamped(float v) const {
    // NaN fails every comparison, so it is replaced by the minimum before clamping.
    if (std::isnan(v)) v = m_Min;
    v = base::Mathf::Clamp(v, m_Min, m_Max);
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float before = Value();
    m_Value = Clamped(v);
    if (notify && m_Value != before) onValueChanged.Invoke(m_Value);
}

// Fits the stored value to new rules. Callers must read the old value before changing a rule:
// raising the minimum of 0..10 to 5 with the value at 2 gives 5 and one event.
void Slider::Revalue(float before) {
    m_Value = Clamped(m_Value);
    if (m_Value != before) onValueChanged.Invoke(m_Value);
}

void Slider::SetMinValue(float v) {
    float before = Value();
    m_Min = v;
    Revalue(before);
}

void Slider::SetMaxValue(float v) {
    float before = Value();
    m_Max = v;
    Revalue(before);
}

void Slider::SetWholeNumbers(bool v) {
    float before = Value();
    m_WholeNumbers = v;
    Revalue(before);
}

float Slider::NormalizedValue() const { return base::Mathf::InverseLerp(m_Min, m_Max, Value()); }

void Slider::SetNormalizedValue(float t) { SetValue(base::Mathf::Lerp(m_Min, m_Max, t)); }

void Slider::SetFromScreen(base::Vector2 screenPoint) {
    auto* rect = ComponentCast<RectTransform>(GetTransform());
    base::Vector2 local;
    if (!rect || !RectMath::ScreenPointToLocal(*rect, screenPoint, local)) return;
    base::Rect r = rect->Rect();
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    float size = vertical ? r.height : r.width;
    // A rectangle without length gives no fraction, so the value stays and nothing is divided by
    // zero.
    if (size <= 0) return;
    // Subtracting the rectangle's origin makes the fraction independent of the pivot. With x -50,
    // width 200 and a local x of 100 it is 0.75, or 0.25 from right to left; a range of 0..10 then
    // gives 2.5.
    float t = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    if (m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

uint32_t Slider::HandledKinds() const {
    return UiKindBit(UiEventKind::PointerDown) | UiKindBit(UiEventKind::Drag) |
           UiKindBit(UiEventKind::InitializePotentialDrag);
}

void Slider::HandleUi(UiEventKind kind, BaseEventData& data) {
    auto* pointer = dynamic_cast<PointerEventData*>(&data);
    if (!pointer || !CanAct()) return;
    // The value follows the finger at once, not only after the drag threshold.
    if (kind == UiEventKind::InitializePotentialDrag) pointer->useDragThreshold = false;
    else SetFromScreen(pointer->position);
}

void Slider::RegisterType() {
    auto builder = ComponentTypes::Register<Slider>("Slider");
    // Range and whole-number properties write their fields directly, so setting them this way
    // neither refits the stored value nor notifies.
    ControlFields(builder)
        .Property("minValue", &Slider::MinValue, [](Slider& s, float v) { s.m_Min = v; })
        .Property("maxValue", &Slider::MaxValue, [](Slider& s, float v) { s.m_Max = v; })
        .Property("wholeNumbers", &Slider::WholeNumbers, [](Slider& s, bool v) { s.m_WholeNumbers = v; })
        .Property("direction", &Slider::GetDirection, &Slider::SetDirection)
        .Property("value", &Slider::StoredValue, &Slider::SetStoredValue)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace eng
