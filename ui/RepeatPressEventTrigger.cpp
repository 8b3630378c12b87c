/*
 * Times a held pointer and turns it into long, repeated or short presses. A press records the
 * moment and a copy of its event, the frame update compares the elapsed game time with the two
 * limits, and release or exit ends the timing. isPointDown is the shared gate between these steps.
 */
#include "ui/RepeatPressEventTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

namespace {
float GameSeconds() { return static_cast<float>(eng::Time::ToSeconds(eng::Time::GameTime())); }
}  // namespace

RepeatPressEventTrigger* RepeatPressEventTrigger::GetListener(eng::GameObject* go) {
    if (!go || !go->IsAlive()) return nullptr;
    return go->GetOrAddComponent<RepeatPressEventTrigger>();
}

void RepeatPressEventTrigger::OnPointerDown(eng::PointerEventData& data) {
    isPointDown = true;
    lastInvokeTime = GameSeconds();
    // Update hands out this event's address in later frames, so it must not point at the caller's
    // data.
    mEventData = data;
}

void RepeatPressEventTrigger::Update() {
    if (!isPointDown) return;
    float now = GameSeconds();
    // With a press at 10.0, a frame at 10.4 does nothing and one at 10.6 repeats; the next repeat
    // then comes after 11.1.
    if (!onPointerLongRepeat.Empty() && now - lastInvokeTime > repeatDown) {
        lastInvokeTime = now;
        onPointerLongRepeat(GetGameObject(), &mEventData);
    }
    // isPointDown is read again because the repeat handler may have ended the press, for example
    // by disabling this trigger.
    if (isPointDown && !onPointerLong.Empty() && now - lastInvokeTime > longDown) {
        isPointDown = false;
        onPointerLong(GetGameObject(), &mEventData);
    }
}

void RepeatPressEventTrigger::OnPointerUp(eng::PointerEventData& data) {
    if (onPointerLong.Empty() && onPointerLongRepeat.Empty()) {
        isPointDown = false;
    } else if (isPointDown) {
        isPointDown = false;
        onPointerDown(GetGameObject(), &data);
    }
    onPointerUp(GetGameObject(), &data);
}

void RepeatPressEventTrigger::OnPointerExit(eng::PointerEventData& data) {
    isPointDown = false;
    onPointerExit(GetGameObject(), &data);
}

void RepeatPressEventTrigger::OnDisable() { isPointDown = false; }

void RepeatPressEventTrigger::RegisterType() {
    auto builder = eng::ComponentTypes::Register<RepeatPressEventTrigger>("RepeatPressEventTrigger");
    TriggerFields(builder);
}

}  // namespace GameMain::Runtime
