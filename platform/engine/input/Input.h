#pragma once
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace eng {

// The input of this frame, made in the Input stage from what InputInjector queued. Each finger
// takes one queued step per frame (down, move, up), so a tap spans two frames; a finger
// without a step stays Stationary; an ended finger is gone the frame after.
class Input {
public:
    static int TouchCount();
    // In finger order; a default (Canceled, finger -1) touch when out of range.
    static eng::Touch Touch(int index);
    static const std::vector<eng::Touch>& Touches();
    static bool KeyDown(KeyCode key);
    // Wheel movement of this frame and where it happened.
    static base::Vector2 ScrollDelta();
    static base::Vector2 ScrollPosition();

    // Engine side.
    static void BeginFrame();
    static void Reset();
    // A finger's step, as InputInjector queues it.
    enum class StepKind { Down = 0, Move = 1, Up = 2, Cancel = 3 };

private:
    friend class InputInjector;
    static void QueueStep(int fingerId, StepKind kind, base::Vector2 position);
    static void QueueKey(KeyCode key);
    static void QueueWheel(base::Vector2 delta, base::Vector2 position);
};

}  // namespace eng
