#pragma once
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/lua/Delegate.h"

namespace eng {
class GameObject;
}

namespace GameMain::Runtime {

// A held pointer as a long press, or as presses repeated while it is held (then a short
// press on release). Times are game time, read each frame, so a paused game waits.
// - Down starts the timing (no chain runs).
// - Each frame while timing: a repeat when more than repeatDown has passed since the press or
//   the last repeat; then a long press, which ends the timing, when more than longDown has
//   passed since the same moment. Both chains set: the repeats keep the long press away.
// - Up: with neither a long nor a repeat chain the timing just ends; otherwise, if still
//   timing, it ends with onPointerDown as the short press (also after repeats). onPointerUp
//   follows in every case.
// - Exit ends the timing, then runs onPointerExit. Disabling the trigger ends it too.
// The state changes before a chain runs, so a failing handler does not fire again each frame.
class RepeatPressEventTrigger final : public eng::EventTrigger {
public:
    using PointerEventDelegate = luab::Delegate<eng::GameObject*, eng::PointerEventData*>;

    static constexpr float longDown = 1.0f;
    static constexpr float repeatDown = 0.5f;

    PointerEventDelegate onPointerExit;
    PointerEventDelegate onPointerDown;
    PointerEventDelegate onPointerUp;
    PointerEventDelegate onPointerLong;
    PointerEventDelegate onPointerLongRepeat;
    bool isPointDown = false;
    float lastInvokeTime = 0;                // game seconds of the press or the last repeat
    eng::PointerEventData mEventData;        // a copy of the press being timed

    // The object's trigger, added when it has none; null for no object.
    static RepeatPressEventTrigger* GetListener(eng::GameObject* go);

    void OnPointerExit(eng::PointerEventData& data) override;
    void OnPointerDown(eng::PointerEventData& data) override;
    void OnPointerUp(eng::PointerEventData& data) override;

    static void RegisterType();

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace GameMain::Runtime
