/*
 * Checks coroutine tasks run by a script component: when they begin, the frame and stage in which
 * each kind of wait resumes, and what ends them. StartTask runs a task up to its first wait before
 * it returns, and stepping the engine resumes it later. Tasks leave their trace either in a shared
 * journal of marks, which Take reads and empties, or in counters passed by reference. Later tests
 * cover nesting, stopping, deactivation and exceptions.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;
using Seq = std::vector<std::string>;

// "label@frame.stage" for each step of a task.
std::string Mark(const std::string& label) {
    // Outside a stepped frame the stage is -1, which is why tasks started from a test body begin
    // with marks such as 1.-1.
    const int stage = static_cast<int>(eng::Engine::Current()->CurrentStage());
    return label + "@" + std::to_string(eng::Time::Frame()) + "." + std::to_string(stage);
}

class Host : public eng::ScriptComponent {};

class Tasks : public ::testing::Test {
protected:
    Tasks() {
        // The journal lives outside the fixture, so marks left by an earlier test would otherwise
        // show up in this one.
        Journal().clear();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }
    Seq Take() { return std::exchange(Journal(), {}); }

    testsupport::EngineHarness h;
    Host* host = nullptr;
};

// Both parameters are taken by value: the coroutine keeps its own copies, while a reference to a
// caller's temporary would dangle after the first wait.
eng::Task WaitsOnce(eng::WaitAwaiter wait, std::string label) {
    Journal().push_back(Mark(label + ".begin"));
    co_await std::move(wait);
    Journal().push_back(Mark(label + ".end"));
}

TEST_F(Tasks, FirstStepRunsAtOnceAndWaitsResumeAtTheirStage) {
    h.Step();  // frame 1
    Take();
    struct Case {
        const char* label;
        std::function<eng::WaitAwaiter()> wait;
        Seq expected;
    };
    std::vector<Case> cases = {
        {"next", [] { return eng::NextFrame(); }, {"next.begin@1.-1", "next.end@2.6"}},
        {"zero", [] { return eng::WaitGameSeconds(0); }, {"zero.begin@1.-1", "zero.end@2.6"}},
        {"eof", [] { return eng::EndOfFrame(); }, {"eof.begin@1.-1", "eof.end@2.10"}},
        {"until", [] { return eng::WaitUntil([] { return eng::Time::Frame() >= 3; }); },
         {"until.begin@1.-1", "until.end@3.6"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        host->StartTask(WaitsOnce(cases[i].wait(), cases[i].label));
        EXPECT_EQ(Journal().size(), i + 1) << cases[i].label;  // the first step ran inside StartTask
    }
    // Runs frames 2 and 3; the last one is needed for the WaitUntil case. The marks are then
    // looked up one by one, so their order does not matter here.
    h.Step(2);
    Seq seen = Take();
    for (auto& c : cases)
        for (auto& line : c.expected) EXPECT_NE(std::find(seen.begin(), seen.end(), line), seen.end()) << line;
}

TEST_F(Tasks, EndOfFrameBegunBeforeItsStageResumesThatFrame) {
    h.Step();
    // The hook starts the task in stage 5, before the end-of-frame stage 10, so the wait can still
    // be met in frame 2.
    h.Engine().AddStageHook(eng::Stage::Update, 0, [this] {
        if (eng::Time::Frame() == 2) host->StartTask(WaitsOnce(eng::EndOfFrame(), "eof"));
    });
    h.Step();
    EXPECT_EQ(Take(), (Seq{"eof.begin@2.5", "eof.end@2.10"}));
}

TEST_F(Tasks, WaitsResumeInTheOrderTheyBegan) {
    // The timed wait begins first and is over by the first frame, so both are due in the same
    // stage and only their starting order decides.
    host->StartTask(WaitsOnce(eng::WaitRealSeconds(0.01), "b"));
    host->StartTask(WaitsOnce(eng::NextFrame(), "a"));
    Take();
    h.Step();
    EXPECT_EQ(Take(), (Seq{"b.end@1.6", "a.end@1.6"}));
}

TEST_F(Tasks, GameWaitsFollowTheScaleAndRealWaitsDoNot) {
    eng::Time::SetScale(0.5);
    host->StartTask(WaitsOnce(eng::WaitGameSeconds(1.0), "game"));
    host->StartTask(WaitsOnce(eng::WaitRealSeconds(1.0), "real"));
    Take();
    // Ten frames of 0.1 seconds end the real wait at frame 10, while at half scale only 0.5
    // seconds of game time have passed. The 50 frames at scale 0 add none, and the last 5 at full
    // scale supply the other half, which gives frame 65.
    h.StepSeconds(1.0, 0.1);
    EXPECT_EQ(Take(), (Seq{"real.end@10.6"}));
    eng::Time::SetScale(0);
    h.StepSeconds(5.0, 0.1);
    EXPECT_TRUE(Take().empty());  // scale 0 holds game time
    eng::Time::SetScale(1);
    h.StepSeconds(0.5, 0.1);
    EXPECT_EQ(Take(), (Seq{"game.end@65.6"}));
}

// Tasks write through references here, so the test's variables have to outlive the task.
eng::Task Inner(int& step) {
    step = 1;
    co_await eng::NextFrame();
    step = 2;
}
eng::Task Outer(int& step, bool& finished) {
    co_await Inner(step);
    finished = true;
}

TEST_F(Tasks, AwaitingATaskRunsItAndContinuesWhenItEnds) {
    int step = 0;
    bool finished = false;
    eng::TaskId id = host->StartTask(Outer(step, finished));
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(host->IsTaskRunning(id));
    // One frame ends the inner task and also carries the outer one to its end: it does not wait a
    // further frame.
    h.Step();
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(host->IsTaskRunning(id));
}

// Counts once inside StartTask and then once per frame, so the count is one more than the frames
// it lived through.
eng::Task Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await eng::NextFrame();
    }
}
eng::Task Nested(int& steps) { co_await Forever(steps); }

TEST_F(Tasks, StoppingIsSafeAndStopAllReachesNestedTasks) {
    int a = 0, b = 0;
    eng::TaskId ta = host->StartTask(Forever(a));
    host->StartTask(Nested(b));
    // Stopping an id that belongs to no running task does nothing, and so does stopping the same
    // task twice below. 0 is also what StartTask returns when it fails.
    host->StopTask(0);
    host->StopTask(999);
    h.Step();
    host->StopTask(ta);
    host->StopTask(ta);
    h.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->StopAllTasks();
    // The inner task counts no further, although only the outer one was started on the host.
    h.Step(2);
    EXPECT_EQ(b, 3);
}

eng::Task StopsItself(eng::ScriptComponent& self, eng::TaskId& id, int& after) {
    // This wait is needed: the id is assigned only after StartTask returns, and without it the
    // task would still see 0.
    co_await eng::NextFrame();
    self.StopTask(id);
    ++after;  // the current step still finishes
    co_await eng::NextFrame();
    ++after;
}

TEST_F(Tasks, ATaskMayStopItself) {
    eng::TaskId id = 0;
    int after = 0;
    id = host->StartTask(StopsItself(*host, id, after));
    h.Step(3);
    EXPECT_EQ(after, 1);
}

TEST_F(Tasks, DeactivationAndDestructionEndTasks) {
    int steps = 0;
    host->StartTask(Forever(steps));
    h.Step();
    host->GetGameObject()->SetActive(false);
    // Activation does not revive the task. The count stays at 2, from the start and the one frame
    // before.
    host->GetGameObject()->SetActive(true);
    h.Step(2);
    EXPECT_EQ(steps, 2);

    HookRecorder* other = GameObject::Create("Other")->AddComponent<HookRecorder>();
    int otherSteps = 0;
    other->StartTask(Forever(otherSteps));
    // The task took its first step in StartTask, and the object is destroyed before a frame could
    // resume it.
    GameObject::Destroy(other->GetGameObject());
    h.Step(2);
    EXPECT_EQ(otherSteps, 1);
}

TEST_F(Tasks, InactiveObjectCannotStartATask) {
    int steps = 0;
    host->GetGameObject()->SetActive(false);
    EXPECT_EQ(host->StartTask(Forever(steps)), 0u);
    // A refused task does not run even its first step, unlike one that starts.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "StartTask"), 1);
}

eng::Task Throws(int& before) {
    ++before;
    // The exception comes after a wait, so it surfaces during a frame and not inside StartTask.
    co_await eng::NextFrame();
    throw std::runtime_error("task broke");
}
eng::Task WrapsThrowing(int& before, bool& after) {
    co_await Throws(before);
    after = true;
}

TEST_F(Tasks, AFailingTaskEndsAndIsLogged) {
    int before = 0;
    bool after = false;
    eng::TaskId id = host->StartTask(WrapsThrowing(before, after));
    h.ExpectEngineErrors(1);
    h.Step(3);
    EXPECT_EQ(before, 1);
    // The exception passes through the outer task's co_await, so the line after it is skipped and
    // both tasks end.
    EXPECT_FALSE(after);
    EXPECT_FALSE(host->IsTaskRunning(id));
    // It is logged once for the whole chain, with the component and object that started it and the
    // stage in which it resumed.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Exception, "runtime_error: task broke\n (at Host on 'Host', stage 6)"), 1);
}

}  // namespace
}  // namespace enginetest
