/*
 * Turns queued input into one snapshot per frame. The Queue functions only append to g_Input;
 * BeginFrame moves one step per finger, the keys and the wheel sum into the current state, and the
 * query functions read that state unchanged until the next BeginFrame. g_Input is plain shared
 * state without a lock, so queuing, BeginFrame and queries belong on one thread.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

namespace {
using StepKind = Input::StepKind;
struct Step {
    StepKind kind;
    base::Vector2 position;
};

struct InputState {
    std::map<int, std::deque<Step>> queued;  // by finger id, so steps apply in finger order
    std::vector<Touch> touches;
    std::vector<KeyCode> queuedKeys;
    std::vector<KeyCode> keys;
    base::Vector2 queuedWheel, queuedWheelAt, wheel, wheelAt;
};
InputState g_Input;

// Indexed by StepKind, so the order has to match the enum values.
const char* const kStepNames[] = {"down", "move", "up", "cancel"};

// A finger has an entry in touches from its Down until the frame after it ends, so Down needs no
// entry and the other kinds need one. A second Down compares true == true and a Move without Down
// false == false; both are dropped.
void Apply(int finger, const Step& step) {
    auto it = std::find_if(g_Input.touches.begin(), g_Input.touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    bool exists = it != g_Input.touches.end();
    if (exists == (step.kind == StepKind::Down)) {
        EngineLog::Warning(base::Format("Injected touch {0} of finger {1} does not fit; dropped",
                                        kStepNames[static_cast<int>(step.kind)], finger));
        return;
    }
    if (step.kind == StepKind::Down) {
        g_Input.touches.push_back({finger, step.position, {}, TouchPhase::Began});
        return;
    }
    Touch& t = *it;
    // Cancel carries no position, so the touch keeps its last one and the zero delta from
    // BeginFrame.
    if (step.kind == StepKind::Move || step.kind == StepKind::Up) {
        t.delta = step.position - t.position;
        t.position = step.position;
    }
    if (step.kind == StepKind::Move) t.phase = t.delta == base::Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    else t.phase = step.kind == StepKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
}
}  // namespace

int Input::TouchCount() { return static_cast<int>(g_Input.touches.size()); }

Touch Input::Touch(int index) {
    if (index < 0 || index >= TouchCount()) {
        EngineLog::Error(base::Format("Input::Touch({0}) is out of range; {1} touches", index, TouchCount()));
        return {};
    }
    return g_Input.touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return g_Input.touches; }

bool Input::KeyDown(KeyCode key) { return std::find(g_Input.keys.begin(), g_Input.keys.end(), key) != g_Input.keys.end(); }

base::Vector2 Input::ScrollDelta() { return g_Input.wheel; }
base::Vector2 Input::ScrollPosition() { return g_Input.wheelAt; }

void Input::QueueStep(int fingerId, StepKind kind, base::Vector2 position) {
    g_Input.queued[fingerId].push_back({kind, position});
}

void Input::QueueKey(KeyCode key) { g_Input.queuedKeys.push_back(key); }

void Input::QueueWheel(base::Vector2 delta, base::Vector2 position) {
    g_Input.queuedWheel += delta;
    g_Input.queuedWheelAt = position;
}

void Input::BeginFrame() {
    // Must run before the steps: a Down queued right behind an Up would otherwise still find the
    // old entry and be dropped.
    std::erase_if(g_Input.touches,
                  [](const eng::Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (eng::Touch& t : g_Input.touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    // A finger's queue stays when empty, so that steps fed one a frame allocate nothing.
    for (auto& [finger, steps] : g_Input.queued) {
        if (steps.empty()) continue;
        Apply(finger, steps.front());
        steps.pop_front();
    }
    // New touches are appended: with 1 and 4 held, a Down of 2 gives 1, 4, 2 until sorted.
    std::sort(g_Input.touches.begin(), g_Input.touches.end(),
              [](const eng::Touch& a, const eng::Touch& b) { return a.fingerId < b.fingerId; });
    g_Input.keys = std::move(g_Input.queuedKeys);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    g_Input.queuedKeys.clear();
    g_Input.wheel = std::exchange(g_Input.queuedWheel, {});
    // Unlike the wheel sum, the position is not reset and outlasts frames without wheel movement.
    g_Input.wheelAt = g_Input.queuedWheelAt;
}

void Input::Reset() { g_Input = InputState{}; }

}  // namespace eng
