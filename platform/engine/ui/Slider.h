#pragma once
#include "platform/base/Vector2.h"
#include "platform/engine/ui/Control.h"
#include "platform/engine/ui/IUiHandler.h"
#include "platform/engine/ui/events/FloatChangedEvent.h"

namespace eng {

// A value between a minimum and a maximum, clamped (and rounded with whole numbers).
// onValueChanged is raised when the value really changes. Pressing or dragging sets the
// value from the touch's place along the slider's own rectangle.
class Slider final : public Control, public IUiHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    FloatChangedEvent onValueChanged{this};

    float MinValue() const { return m_Min; }
    // Re-clamps the value (raising onValueChanged when it moves).
    void SetMinValue(float v);
    float MaxValue() const { return m_Max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction GetDirection() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; }

    float Value() const { return Clamped(m_Value); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between the minimum and the maximum (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    uint32_t HandledKinds() const override;
    void HandleUi(UiEventKind kind, BaseEventData& data) override;

    static void RegisterType();

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    // After a change of the bounds: clamps again and raises when the value moved from before.
    void Revalue(float before);
    // Template values arrive in any order: the value is clamped when read, not stored.
    void SetStoredValue(float v) { m_Value = v; }
    float StoredValue() const { return m_Value; }
    void SetFromScreen(base::Vector2 screenPoint);

    float m_Min = 0;
    float m_Max = 1;
    bool m_WholeNumbers = false;
    Direction m_Direction = Direction::LeftToRight;
    float m_Value = 0;
};

}  // namespace eng
