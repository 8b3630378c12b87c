/*
 * Turns the engine's touches into Started, Held and Ended notices about a single followed finger.
 * Add hooks Process into the engine's Input stage; each run keeps or picks the finger, updates its
 * swipe and raises the notices. All of it works on one shared GestureState, whose one listener
 * list serves the three kinds.
 */
#include "platform/gesture/TouchEvents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Listeners.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiInput.h"

namespace gesture {

namespace {
using Kind = TouchEvents::Kind;

struct GestureState {
    eng::Listeners<Kind, const TouchInfo&> listeners;
    int finger = -1;  // the followed finger, -1 for none
    base::Vector2 start;
    bool swiping = false;
    SwipeDirection swipe = SwipeDirection::None;
    std::vector<int> seen;  // fingers down in the last frame, so that only new ones are followed
    // Not reset with the class-wide state: a restart keeps the engine, and its hook.
    uint64_t engineSerial = 0;

    // The start position needs no reset, since Process sets it whenever it picks a finger.
    void Reset() {
        listeners.Clear();
        finger = -1;
        swiping = false;
        swipe = SwipeDirection::None;
        seen.clear();
    }
};

GestureState& State() {
    static GestureState state;
    // Runs once, on the first call, so the reset is registered a single time.
    static bool registered = eng::StaticsRegistry::Add([] { state.Reset(); });
    (void)registered;
    return state;
}

// Ties count as vertical, and a zero movement would come out as Down, so the caller leaves that
// case out. For example (-12, 5) gives Left, since 12 > 5 and x is negative.
SwipeDirection MainAxis(base::Vector2 moved) {
    if (std::fabs(moved.x) > std::fabs(moved.y)) return moved.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return moved.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void Raise(GestureState& s, Kind kind, const eng::Touch& touch) {
    // Indexed by the value of Kind, so the order must match the enum.
    static const char* const kNames[] = {"touch started", "touch held", "touch ended"};
    TouchInfo info;
    info.position = touch.position;
    info.delta = touch.delta;
    info.pickedObject = eng::UiInput::ObjectAt(touch.position);
    info.overUi = info.pickedObject != nullptr;
    info.swipe = s.swipe;
    s.listeners.Invoke(kNames[static_cast<int>(kind)], kind, info);
}

// The Input stage, after the UI input pass.
void Process() {
    GestureState& s = State();
    const std::vector<eng::Touch>& touches = eng::Input::Touches();
    auto isNew = [&s](const eng::Touch& t) { return std::find(s.seen.begin(), s.seen.end(), t.fingerId) == s.seen.end(); };
    const eng::Touch* followed = nullptr;
    if (s.finger >= 0) {
        auto it = std::find_if(touches.begin(), touches.end(), [&s](const eng::Touch& t) { return t.fingerId == s.finger; });
        if (it != touches.end()) followed = &*it;
        else s.finger = -1;  // gone without an end we saw
    }
    bool started = false;
    if (!followed) {
        // Only a finger absent from the last frame qualifies: one that was already down while
        // another was followed is not taken over when that one lifts.
        auto it = std::find_if(touches.begin(), touches.end(), isNew);
        if (it != touches.end()) {
            followed = &*it;
            s.finger = it->fingerId;
            s.start = it->position;
            s.swiping = false;
            s.swipe = SwipeDirection::None;
            started = true;
        }
    }
    // Rebuilt only after the search above, which needs last frame's fingers. Ending fingers are
    // left out, so the same id counts as new when it comes down again.
    s.seen.clear();
    for (const eng::Touch& t : touches)
        if (t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Canceled) s.seen.push_back(t.fingerId);
    if (!followed) return;

    const eng::Touch touch = *followed;  // listeners may inject input; keep this frame's copy
    base::Vector2 moved = touch.position - s.start;
    // Stays set until the next finger is picked, so moving back inside the threshold does not end
    // the swipe.
    if (!s.swiping && moved.Magnitude() >= TouchEvents::kSwipeThreshold) s.swiping = true;
    // Measured from the start, not from the last frame: 30 pixels right and then 10 back is still
    // Right. Exactly at the start, the last direction is kept.
    if (s.swiping && moved != base::Vector2()) s.swipe = MainAxis(moved);

    if (started) Raise(s, Kind::Started, touch);
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
        // Frees the finger but leaves the swipe, so the Ended notice still carries the direction.
        s.finger = -1;
        Raise(s, Kind::Ended, touch);
    } else {
        Raise(s, Kind::Held, touch);
    }
}
}  // namespace

TouchEvents::ListenerId TouchEvents::Add(Kind kind, Listener listener) {
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) {
        eng::EngineLog::Error("TouchEvents: no engine is running");
        return 0;
    }
    if (!listener) return 0;
    GestureState& s = State();
    // One hook per engine: a second one on the same engine would raise each notice twice a frame,
    // while a new engine needs its own.
    if (s.engineSerial != engine->Serial()) {
        engine->AddStageHook(eng::Stage::Input, 0, [] { Process(); }, "touch events");
        s.engineSerial = engine->Serial();
    }
    return s.listeners.Add([kind, fn = std::move(listener)](Kind raised, const TouchInfo& info) {
        if (raised == kind) fn(info);
    });
}

bool TouchEvents::Remove(ListenerId id) { return State().listeners.Remove(id); }

}  // namespace gesture
