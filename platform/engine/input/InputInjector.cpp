/*
 * Forwards injected touches, keys and wheel movement to the queues of Input, where they wait for
 * the next BeginFrame.
 */
#include "platform/engine/input/InputInjector.h"

#include "platform/engine/input/Input.h"

namespace eng {

void InputInjector::TouchDown(int fingerId, base::Vector2 position) {
    Input::QueueStep(fingerId, Input::StepKind::Down, position);
}
void InputInjector::TouchMove(int fingerId, base::Vector2 position) {
    Input::QueueStep(fingerId, Input::StepKind::Move, position);
}
void InputInjector::TouchUp(int fingerId, base::Vector2 position) {
    Input::QueueStep(fingerId, Input::StepKind::Up, position);
}
// The empty position is a filler that Input never reads for a Cancel.
void InputInjector::TouchCancel(int fingerId) { Input::QueueStep(fingerId, Input::StepKind::Cancel, {}); }
void InputInjector::Key(KeyCode key) { Input::QueueKey(key); }
// Several calls before one frame add their deltas; the last position wins.
void InputInjector::Wheel(base::Vector2 delta, base::Vector2 position) { Input::QueueWheel(delta, position); }

}  // namespace eng
