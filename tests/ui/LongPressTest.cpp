/*
 * Holds an injected touch on a button with a RepeatPressEventTrigger and checks which of its
 * delegates run, and on which frame after the press. The first test walks a table of cases,
 * building a new harness, canvas and button per row; a row picks the delegates to attach, and
 * these append "<name>@<frame>" to a list compared at the end. Touches are queued before a step,
 * and that step handles them, so the frame numbers are exact. The second test switches the trigger
 * off and on in the middle of a hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/InputInjector.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/UiLayout.h"
#include "ui/RepeatPressEventTrigger.h"

namespace uitest {
namespace {

using eng::GameObject;
using eng::InputInjector;
using GameMain::Runtime::RepeatPressEventTrigger;
using Strings = std::vector<std::string>;

// Bits combined in Case::chains. kLong and kFailingLong both fill onPointerLong, and the failing
// one is assigned later, so a row should set one of the two.
enum Chains { kDown = 1, kUp = 2, kExit = 4, kLong = 8, kRepeat = 16, kFailingLong = 32 };

struct Case {
    const char* what;
    int chains;
    int holdFrames;      // frames of 30 ms from the press to the release
    int leaveAt;         // frame at which the finger moves off the button, -1 for never
    int pausedFrames;    // frames at time scale 0 right after the press
    // Order counts as well as content. With a long press or repeat attached, "down" is expected
    // only at the release and only if no long press fired: "down@13" then "up@13" for the short
    // hold, but no "down" once "long@34" is there.
    Strings expected;    // "<chain>@<frames since the press>"
};

TEST(LongPress, HeldPointersOverAScaledClock) {
    // At 30 ms a frame a repeat comes on frame 17 (0.51 s) after the press or the last
    // repeat, and a long press on frame 34 (1.02 s).
    const std::vector<Case> cases = {
        {"long only, held 1.2 s", kDown | kUp | kLong, 40, -1, 0, {"long@34", "up@40"}},
        {"long only, released at 0.4 s", kDown | kUp | kLong, 13, -1, 0, {"down@13", "up@13"}},
        {"repeat only, held 1.6 s", kDown | kUp | kRepeat, 53, -1, 0,
         {"repeat@17", "repeat@34", "repeat@51", "down@53", "up@53"}},
        {"neither", kDown | kUp, 40, -1, 0, {"up@40"}},
        {"the finger leaves while held", kDown | kUp | kLong | kExit, 60, 10, 0, {"exit@10", "up@60"}},
        {"time scale 0 waits", kDown | kUp | kLong, 110, -1, 70, {"long@104", "up@110"}},
        {"both: the repeats keep the long press away", kDown | kUp | kLong | kRepeat, 75, -1, 0,
         {"repeat@17", "repeat@34", "repeat@51", "repeat@68", "down@75", "up@75"}},
        {"a failing long press fires once", kDown | kUp | kFailingLong, 80, -1, 0, {"long@34", "up@80"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::EngineHarness h;
        GameObject* canvas = testsupport::UiLayout::MakeCanvas("Canvas");
        GameObject* button = testsupport::UiLayout::MakeBox("Hold", canvas, {100, 100, 100, 100});
        auto* trigger = RepeatPressEventTrigger::GetListener(button);
        Strings seen;
        // Captured by reference, so a delegate subtracts the value current when it runs. It stays
        // 0 until the press step is over; a delegate running during that step would note the
        // absolute frame and fail the comparison.
        int64_t pressFrame = 0;
        auto chain = [&](const char* name, bool fails = false) {
            // The name and the flag are copied because the delegate runs long after chain() has
            // returned; the list and the press frame are shared by reference.
            return RepeatPressEventTrigger::PointerEventDelegate([&, name, fails](GameObject*, eng::PointerEventData*) {
                // Noted before the throw, so a failing long press still leaves its entry, and a
                // second firing would show up as a second one.
                seen.push_back(std::string(name) + "@" + std::to_string(eng::Time::Frame() - pressFrame));
                if (fails) throw std::runtime_error("the long press broke");
            });
        };
        if (c.chains & kDown) trigger->onPointerDown = chain("down");
        if (c.chains & kUp) trigger->onPointerUp = chain("up");
        if (c.chains & kExit) trigger->onPointerExit = chain("exit");
        if (c.chains & kLong) trigger->onPointerLong = chain("long");
        if (c.chains & kFailingLong) trigger->onPointerLong = chain("long", true);
        if (c.chains & kRepeat) trigger->onPointerLongRepeat = chain("repeat");
        // The exception thrown by the delegate is expected to surface as one engine error over the
        // whole hold of 80 frames.
        if (c.chains & kFailingLong) h.ExpectEngineErrors(1);
        h.Step(1, 0.03);  // the trigger starts
        InputInjector::TouchDown(0, {150, 150});
        h.Step(1, 0.03);
        // Read after the step that handles the press, so loop frame f is pressFrame + f and the
        // entries can be compared with f directly.
        pressFrame = eng::Time::Frame();
        if (c.pausedFrames) eng::Time::SetScale(0);
        for (int f = 1; f <= c.holdFrames; ++f) {
            // With 70 paused frames the clock runs again from frame 71, so the long press comes on
            // its 34th running frame: 70 + 34 = 104. Without a pause this just sets the scale to 1
            // on frame 1.
            if (f == c.pausedFrames + 1) eng::Time::SetScale(1);
            if (f == c.leaveAt) InputInjector::TouchMove(0, {500, 500});
            // Queued before the step, so the release falls on frame holdFrames itself. It is given
            // where the finger already is; the button's own position would bring a finger that
            // left back onto it.
            if (f == c.holdFrames) InputInjector::TouchUp(0, c.leaveAt >= 0 ? base::Vector2(500, 500) : base::Vector2(150, 150));
            h.Step(1, 0.03);
        }
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(trigger->isPointDown);
    }
}

TEST(LongPress, DisablingTheTriggerEndsTheTiming) {
    testsupport::EngineHarness h;
    GameObject* canvas = testsupport::UiLayout::MakeCanvas("Canvas");
    GameObject* button = testsupport::UiLayout::MakeBox("Hold", canvas, {100, 100, 100, 100});
    auto* trigger = RepeatPressEventTrigger::GetListener(button);
    int longs = 0;
    trigger->onPointerLong = RepeatPressEventTrigger::PointerEventDelegate([&](GameObject*, eng::PointerEventData*) { ++longs; });
    h.Step();
    InputInjector::TouchDown(0, {150, 150});
    h.Step(10);
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    // The finger is still down throughout, so this also shows that enabling the trigger again
    // neither resumes the old timing nor starts a new one for the same press.
    h.Step(90);
    EXPECT_EQ(longs, 0);
}

}  // namespace
}  // namespace uitest
