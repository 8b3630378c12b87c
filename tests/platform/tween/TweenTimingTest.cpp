/*
 * Steps tweens frame by frame and compares complete logs of what ran in which frame. Callbacks and
 * observers append "frame:what" lines to one log per row, so the order inside a frame is tested as
 * well as the timing. Further tests cover how ids live and die while places in the tween table are
 * reused, the easing curves, and calls made without an engine. Most steps are 0.25 s long, which
 * keeps sums of time exact and lets the expected values be written as plain text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Eases.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineHarness.h"

namespace tweentest {
namespace {

using tw::Tweens;

// Frames of 0.25 s, so that every step lands on an exact fraction.
constexpr double kDt = 0.25;

// One engine per row, with a target object and a log of "frame:what" lines.
struct Frames {
    // Declared first so that the engine exists before the target object is created in it.
    testsupport::EngineHarness h;
    eng::GameObject* go = eng::GameObject::Create("Target");
    std::vector<std::string> log;

    // Stamps the engine's current frame, so a note taken before the first step carries frame 0.
    void Note(const std::string& what) { log.push_back(std::to_string(eng::Time::Frame()) + ":" + what); }
    // The returned callback keeps a pointer to this object and its own copy of the text, so the
    // Frames must stay in place for as long as its tweens can run.
    std::function<void()> Noter(std::string what) {
        return [this, what] { Note(what); };
    }
    std::function<void(float)> Values(std::string name) {
        return [this, name](float v) { Note(name + "=" + Text(v)); };
    }
    // Four decimals give every value one fixed spelling, so logs can be compared as strings.
    // Longer output would be cut to the buffer.
    static std::string Text(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        return buf;
    }
    float X() const { return go->GetTransform()->Position().x; }
};

// Describes one scenario: make creates the tweens before the first frame, then the given number of
// frames is stepped, and the log must equal expected line for line.
struct Row {
    const char* name;
    std::function<void(Frames&)> make;
    int frames;
    std::vector<std::string> expected;
    // Before frame n is stepped.
    std::function<void(Frames&, int n)> before = {};
    // After each frame; an empty text notes nothing.
    std::function<std::string(Frames&)> watch = {};
};

TEST(TweenTiming, TableOfSteppedFrames) {
    // A float from 0 to 4 over 1 s moves by 1 per frame. Where a repeated pass ends, the frame
    // already shows the start of the next one: Repeat(3) over 0.5 s reads 2, 0, 2, 0, 2, and only
    // the last pass shows the end value 4.
    const std::vector<Row> rows = {
        {"runs from start to end over its seconds",
         [](Frames& r) { Tweens::Float(0, 4, 1, r.Values("v"))->OnDone(r.Noter("done")); },
         5,
         {"1:v=1.0000", "2:v=2.0000", "3:v=3.0000", "4:v=4.0000", "4:done"}},
        {"nothing completes in its creating call: 0 s completes in the next frame",
         [](Frames& r) {
             Tweens::Float(0, 4, 0, r.Values("v"))->OnStart(r.Noter("start")).OnDone(r.Noter("done"));
             Tweens::Delay(0, r.Noter("call"));
             // This line has to come first in the log, under frame 0, which shows that neither
             // zero-length tween ran a callback while it was being created.
             r.Note("made");
         },
         2,
         {"0:made", "1:start", "1:v=4.0000", "1:done", "1:call"}},
        {"start values are read when the delay ends, and the left-over time counts",
         [](Frames& r) { Tweens::PositionAxis(r.go->GetTransform(), 0, 10, 1)->Delay(0.6).OnStart(r.Noter("start")); },
         7,
         {"1:x=0.0000", "2:x=2.0000", "3:start", "3:x=3.2000", "4:x=5.2000", "5:x=7.2000", "6:x=9.2000",
          "7:x=10.0000"},
         [](Frames& r, int n) {
             // The target moves to x 2 while the 0.6 s delay is still running. The delay ends in
             // frame 3, at 0.75 s, with 0.15 s left over, so x reads 2 + 8 * 0.15 = 3.2. From
             // there it gains 2 per frame, and frame 7 stops at 10 although 1.15 s have passed.
             if (n == 2) r.go->GetTransform()->SetPosition({2, 0, 0});
         },
         [](Frames& r) { return "x=" + Frames::Text(r.X()); }},
        {"Repeat(3) plays three passes and ends on the end value",
         [](Frames& r) { Tweens::Float(0, 4, 0.5, r.Values("v"))->Repeat(3).OnDone(r.Noter("done")); },
         7,
         {"1:v=2.0000", "2:v=0.0000", "3:v=2.0000", "4:v=0.0000", "5:v=2.0000", "6:v=4.0000", "6:done"}},
        {"PingPong(2) goes there and back twice and ends where it started",
         [](Frames& r) { Tweens::Float(0, 4, 0.5, r.Values("v"))->PingPong(2).OnDone(r.Noter("done")); },
         9,
         {"1:v=2.0000", "2:v=4.0000", "3:v=2.0000", "4:v=0.0000", "5:v=2.0000", "6:v=4.0000", "7:v=2.0000",
          "8:v=0.0000", "8:done"}},
        {"Repeat(0) loops until cancelled",
         [](Frames& r) { Tweens::Float(0, 4, 1, r.Values("v"))->Repeat(0).OnDone(r.Noter("done")); },
         6,
         {"1:v=1.0000", "2:v=2.0000", "3:v=3.0000", "4:v=0.0000", "5:v=1.0000", "6:v=2.0000"}},
        {"an ease shapes the passes, and the way back of a ping-pong retraces the way there",
         [](Frames& r) { Tweens::Float(0, 1, 1, r.Values("v"))->Ease(2).PingPong(1); },
         8,
         {"1:v=0.4375", "2:v=0.7500", "3:v=0.9375", "4:v=1.0000", "5:v=0.9375", "6:v=0.7500", "7:v=0.4375",
          "8:v=0.0000"}},
        {"a tween cancelled by its own OnStart never moves nor completes",
         [](Frames& r) {
             // The callback captures the id by value and cancels through it, so it does not depend
             // on the tween object. No value follows "start", not even in the same frame.
             tw::Tween* t = Tweens::Float(0, 4, 1, r.Values("v"));
             int32_t id = t->Id();
             t->OnStart([&r, id] {
                  r.Note("start");
                  Tweens::Cancel(id);
                  Tweens::Cancel(id);  // twice is as good as once
              }).OnDone(r.Noter("done"));
         },
         3,
         {"1:start"}},
        {"a step cancels a later tween, which then stops in that very frame",
         [](Frames& r) {
             // The first callback needs the id of a tween that is created after it, so both sides
             // share this number and it is filled in below. The comparison with 2 is exact because
             // half of 4 has no rounding.
             auto other = std::make_shared<int32_t>(0);
             Tweens::Float(0, 4, 1, [&r, other](float v) {
                 r.Note("a=" + Frames::Text(v));
                 if (v == 2) Tweens::Cancel(*other);
             })->OnDone(r.Noter("a done"));
             *other = Tweens::Float(10, 14, 1, r.Values("b"))->OnDone(r.Noter("b done")).Id();
         },
         5,
         {"1:a=1.0000", "1:b=11.0000", "2:a=2.0000", "3:a=3.0000", "4:a=4.0000", "4:a done"}},
        {"a tween made earlier in a frame first moves in the next one",
         [](Frames& r) {
             // The hook creates the tween during frame 2, and its first value is expected in frame
             // 3. Counting the rest of frame 2 would log "2:v=1.0000".
             r.h.Engine().AddStageHook(eng::Stage::Update, 0, [&r] {
                 if (eng::Time::Frame() == 2) Tweens::Float(0, 4, 1, r.Values("v"));
             });
         },
         4,
         {"3:v=1.0000", "4:v=2.0000"}},
        {"a tween made by a callback of the Tweens stage waits for the next frame, even in a freed slot",
         [](Frames& r) {
             // The delay ends in frame 1 and gives up its place, and the tween made here in frame
             // 2 can take it. Its first value, 5.5, must still wait for frame 3, even if that
             // place comes up later in the same pass.
             Tweens::Float(0, 1, 0.5, r.Values("a"))->OnDone([&r] {
                 r.Note("a done");
                 Tweens::Float(5, 6, 0.5, r.Values("b"))->OnDone(r.Noter("b done"));  // takes the delay's slot
             });
             Tweens::Delay(0.25, r.Noter("delay done"));
         },
         4,
         {"1:a=0.5000", "1:delay done", "2:a=1.0000", "2:a done", "3:b=5.5000", "4:b=6.0000", "4:b done"}},
        {"a destroyed target cancels its tween at the next step; only OnTargetDestroyed runs",
         [](Frames& r) {
             Tweens::PositionAxis(r.go->GetTransform(), 0, 10, 1)
                 ->OnStart(r.Noter("start"))
                 .OnDone(r.Noter("done"))
                 .OnTargetDestroyed(r.Noter("target destroyed"));
         },
         6,
         {"1:start", "3:target destroyed"},
         [](Frames& r, int n) {
             // Destroyed just before frame 3, so that step is the one to notice it. The missing
             // "done" shows that losing the target does not count as completing.
             if (n == 3) eng::GameObject::Destroy(r.go);
         }},
        {"Cancel and CancelAll never run OnTargetDestroyed nor OnDone",
         [](Frames& r) {
             Tweens::PositionAxis(r.go->GetTransform(), 0, 10, 1)
                 ->OnDone(r.Noter("x done"))
                 .OnTargetDestroyed(r.Noter("x destroyed"));
             Tweens::Scale(r.go->GetTransform(), {2, 2, 2}, 1)
                 ->OnDone(r.Noter("scale done"))
                 .OnTargetDestroyed(r.Noter("scale destroyed"));
             Tweens::Float(0, 4, 0.5, r.Values("free"));  // no target: CancelAll leaves it
         },
         4,
         {"1:free=2.0000", "2:free=4.0000"},
         [](Frames& r, int n) {
             // Both tweens on the target have run for one frame and disappear silently. The free
             // one goes on to its end in frame 2.
             if (n == 2) Tweens::CancelAll(r.go);
             // Destroying the target afterwards must log nothing, because no tween is attached to
             // it any more.
             if (n == 3) eng::GameObject::Destroy(r.go);
         }},
        {"a real-time tween runs while game time stands still",
         [](Frames& r) {
             // With game time at scale 0 the 0.1 s delay of the second tween never runs down, so
             // "game start" stays out of the log while the real-time tween advances by 1 per
             // frame.
             eng::Time::SetScale(0);
             Tweens::Float(0, 4, 1, r.Values("real"))->RealTime();
             Tweens::Float(0, 4, 1, r.Values("game"))->Delay(0.1).OnStart(r.Noter("game start"));
         },
         2,
         {"1:real=1.0000", "2:real=2.0000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Frames r;
        row.make(r);
        for (int n = 1; n <= row.frames; ++n) {
            if (row.before) row.before(r, n);
            r.h.Step(1, kDt);
            // Noted after the step, so a watch line follows the callbacks of the same frame, as in
            // "3:start" and then "3:x=3.2000".
            if (row.watch) r.Note(row.watch(r));
        }
        // Comparing the whole log also catches lines that should not be there, such as a second
        // "done".
        EXPECT_EQ(r.log, row.expected);
    }
}

TEST(TweenTiming, IdsAreNeverZeroAndRunFromCreationToTheEnd) {
    testsupport::EngineHarness h;
    tw::Tween* a = Tweens::Delay(0.25, [] {});
    // Has no callback to receive its values, and stepping it must work all the same. Its 10 s keep
    // it running through the whole test.
    tw::Tween* b = Tweens::Float(0, 1, 10, {});
    // Both ids are read before the step, since the delay ends in that step and its object may then
    // be reused.
    int32_t first = a->Id();
    int32_t second = b->Id();
    EXPECT_NE(first, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Tweens::IsRunning(first));
    h.Step(1, kDt);
    EXPECT_FALSE(Tweens::IsRunning(first));
    EXPECT_TRUE(Tweens::IsRunning(second));
    // A freed slot serves the next tween under a new id; the old id stays dead.
    int32_t third = Tweens::Delay(1, [] {})->Id();
    EXPECT_NE(third, first);
    // Cancelling with the old id must not touch the tween that may now occupy the same place.
    Tweens::Cancel(first);
    EXPECT_TRUE(Tweens::IsRunning(third));
    // Zero is no tween's id, and -5 belongs to none made here; both calls must simply do nothing.
    Tweens::Cancel(0);
    Tweens::Cancel(-5);
    Tweens::Cancel(second);
    EXPECT_FALSE(Tweens::IsRunning(second));
}

// Ids sit in the table by their low bits: later ids land on a dead id's place, also once the
// table has grown, and the dead id must not reach them.
TEST(TweenTiming, ADeadIdNeverReachesATweenOnItsPlace) {
    testsupport::EngineHarness h;
    // Cancelled right away and never stepped, so this id is dead from the start while every later
    // tween is created.
    int32_t dead = Tweens::Delay(1, [] {})->Id();
    Tweens::Cancel(dead);
    std::vector<int32_t> kept;
    // Every third tween is kept, which leaves 1000 alive at the end and makes the table hold many
    // at once. The others are cancelled immediately, so freed places keep being reused along the
    // way.
    for (int i = 0; i < 3000; ++i) {
        int32_t id = Tweens::Delay(1, [] {})->Id();
        // Repeated on purpose in each round: if the dead id matched the newest tween, this call
        // would cancel it and the check on that id would fail.
        Tweens::Cancel(dead);
        ASSERT_FALSE(Tweens::IsRunning(dead)) << i;
        ASSERT_TRUE(Tweens::IsRunning(id)) << i;
        if (i % 3 == 0)
            kept.push_back(id);
        else
            Tweens::Cancel(id);
    }
    // A quarter of each delay's 1 s passes, so none of the kept tweens may have finished yet.
    h.Step(1, kDt);
    for (int32_t id : kept) EXPECT_TRUE(Tweens::IsRunning(id)) << id;
    EXPECT_FALSE(Tweens::IsRunning(dead));
}

TEST(TweenTiming, EaseTableAndUnknownEasesRunLinearWithOneWarning) {
    struct Ease {
        int kind;
        float quarter, threeQuarters;
    };
    // The expected pairs tell the curves apart at a quarter and three quarters. Kind 2 gives 1 -
    // 0.75 * 0.75 = 0.4375 at a quarter, and kind 3 gives 0.25 * 0.25 = 0.0625. The kinds 8 and -1
    // fall back to the straight line.
    for (Ease e : {Ease{0, 0.25f, 0.75f}, Ease{1, 0.25f, 0.75f}, Ease{2, 0.4375f, 0.9375f}, Ease{3, 0.0625f, 0.5625f},
                   Ease{4, 0.125f, 0.875f}, Ease{5, 0.015625f, 0.421875f}, Ease{6, 0.578125f, 0.984375f},
                   Ease{7, 0.0625f, 0.9375f}, Ease{8, 0.25f, 0.75f}, Ease{-1, 0.25f, 0.75f}}) {
        SCOPED_TRACE(e.kind);
        EXPECT_FLOAT_EQ(tw::Eases::Apply(e.kind, 0.25f), e.quarter);
        EXPECT_FLOAT_EQ(tw::Eases::Apply(e.kind, 0.75f), e.threeQuarters);
        // Both ends must be exact for every kind, or a tween with an ease would miss its start or
        // end value.
        EXPECT_EQ(tw::Eases::Apply(e.kind, 0), 0);
        EXPECT_EQ(tw::Eases::Apply(e.kind, 1), 1);
    }
    // Created only here, so the table above also shows that the curves work without an engine.
    testsupport::EngineHarness h;
    // Outside the tween's range of 0 to 1, so a callback that never ran cannot pass for a value.
    float seen = -1;
    Tweens::Float(0, 1, 1, [&seen](float v) { seen = v; })->Ease(42);
    h.Step(1, kDt);
    EXPECT_FLOAT_EQ(seen, 0.25f);
    h.Step(1, kDt);
    // Two frames have used the unknown ease by now, and the warning must still appear only once.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "ease 42 is not known"), 1);
}

// No harness is created here, so there is no engine to hold a tween. Creation has to return null,
// and a query has to answer false instead of failing.
TEST(TweenTiming, WithoutAnEngineNothingIsMade) {
    EXPECT_EQ(Tweens::Delay(1, [] {}), nullptr);
    EXPECT_FALSE(Tweens::IsRunning(1));
}

}  // namespace
}  // namespace tweentest
