#pragma once
#include <cstdint>
#include <functional>

#include "platform/gesture/TouchInfo.h"

namespace gesture {

// Touch events of one finger, the first that goes down (others are ignored until it is lifted):
// Started when it goes down, Held every frame it is down (the frame it went down included)
// and Ended when it is lifted or cancelled. A finger first seen as it ends gets Started and
// then Ended in that frame. They are raised in the Input stage, after the UI input pass, so
// the object under the finger is the one the UI pass hit (UiInput::ObjectAt). The swipe is
// None until the finger has been kSwipeThreshold pixels from where it went down.
class TouchEvents {
public:
    enum class Kind { Started = 0, Held = 1, Ended = 2 };
    using Listener = std::function<void(const TouchInfo&)>;
    using ListenerId = uint64_t;

    static constexpr float kSwipeThreshold = 10;

    // Hooks the current engine's Input stage on first use; 0 (logged) without an engine or
    // for an empty listener.
    static ListenerId Add(Kind kind, Listener listener);
    // False for an unknown id.
    static bool Remove(ListenerId id);
};

}  // namespace gesture
