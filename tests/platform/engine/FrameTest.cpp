/*
 * Steps a complete engine one frame at a time and checks what happens in which stage: component
 * hooks, stage hooks, clocks, queued work, messages, quitting and destruction. HookRecorder
 * components and the tests' own stage hooks write to one shared journal, which is then compared as
 * a sequence. That journal outlives a test, so the fixture clears it first, and tests call Take to
 * drop setup hooks before the frame they look at. The last test manages its own harness because it
 * looks at the engine's teardown.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/MainThreadQueue.h"
#include "platform/engine/App.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;
using Seq = std::vector<std::string>;

class Frame : public ::testing::Test {
protected:
    // The harness member is already built when this body runs, so whatever its start or an earlier
    // test's teardown left in the journal is dropped too.
    Frame() { Journal().clear(); }
    // Returns the journal and leaves it empty, so each call sees just the hooks since the one
    // before.
    Seq Take() { return std::exchange(Journal(), {}); }
    testsupport::EngineHarness h;
};

TEST_F(Frame, StagesRunInTableOrderWithHooksAroundTheirOwnWork) {
    for (int n = 0; n < eng::kStageCount; ++n) {
        const auto stage = static_cast<eng::Stage>(n);
        // The stage and its number are captured by value because the hook runs long after the loop
        // variables are gone.
        h.Engine().AddStageHook(stage, 0, [stage, n, this] {
            EXPECT_EQ(h.Engine().CurrentStage(), stage);
            Journal().push_back("stage" + std::to_string(n));
        });
    }
    // A negative order puts a hook ahead of the stage's own work and order 0 puts it behind: in
    // stage 5 the journal reads "before5", FixedUpdate, Update, "stage5".
    h.Engine().AddStageHook(eng::Stage::Update, -1, [] { Journal().push_back("before5"); });
    GameObject* go = GameObject::Create("A");
    HookRecorder* p = go->AddComponent<HookRecorder>();
    p->recordFrames = true;
    Take();
    // 0.02 s is exactly one fixed step, hence the single FixedUpdate.
    h.Step(1, 0.02);
    EXPECT_EQ(Take(), (Seq{"stage0", "p.Start", "stage1", "stage2", "stage3", "stage4", "before5", "p.FixedUpdate",
                           "p.Update", "stage5", "stage6", "stage7", "p.LateUpdate", "stage8", "p.OnImmediateGui",
                           "stage9", "stage10", "stage11"}));
    EXPECT_EQ(h.Engine().CurrentStage(), eng::Stage::None);
}

TEST_F(Frame, RemovedHookNoLongerRuns) {
    int runs = 0;
    auto id = h.Engine().AddStageHook(eng::Stage::Procedure, 0, [&] { ++runs; });
    h.Step();
    h.Engine().RemoveStageHook(id);
    h.Step();
    EXPECT_EQ(runs, 1);
}

TEST_F(Frame, HookRemovedWhileItsStageRunsFinishesWhole) {
    // The first hook removes itself and the next one: it still reads its own captures after
    // the removal, and the next one does not run.
    auto own = std::make_shared<std::string>("still here");
    std::weak_ptr<std::string> watch = own;
    eng::Engine::HookId self = 0, next = 0;
    std::string seen;
    int nextRuns = 0;
    self = h.Engine().AddStageHook(eng::Stage::Procedure, 0, [this, own, &self, &next, &seen] {
        h.Engine().RemoveStageHook(self);
        h.Engine().RemoveStageHook(next);
        // Reads a capture after the hook has removed itself; if the removal destroyed the closure
        // at once, this would touch freed memory.
        seen = *own;
    });
    next = h.Engine().AddStageHook(eng::Stage::Procedure, 1, [&] { ++nextRuns; });
    // From here the hook's capture holds the only strong reference, so `watch` expires exactly
    // when the engine lets go of the closure.
    own.reset();
    h.Step();
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(nextRuns, 0);
    EXPECT_TRUE(watch.expired());  // freed once the stage's hooks are done
    seen.clear();
    h.Step();
    EXPECT_EQ(seen, "");
}

TEST_F(Frame, NegativeAndNaNDeltasCountAsZero) {
    h.Engine().Step(-1.0);
    h.Engine().Step(std::nan(""));
    // A refused delta still makes a frame, so the count is 2 while both clocks stay at 0.
    EXPECT_EQ(eng::Time::Frame(), 2);
    EXPECT_EQ(eng::Time::RealTime(), 0);
    EXPECT_EQ(eng::Time::GameTime(), 0);
    h.Engine().Step(0.5);
    // Clock values are whole nanoseconds: 0.5 s is 500,000,000.
    EXPECT_EQ(eng::Time::RealDelta(), 500'000'000);
}

TEST_F(Frame, ClocksFollowTheScaleAndRealTimeIgnoresIt) {
    eng::Time::SetScale(0.5);
    h.Step(2, 0.1);
    // Two frames of 0.1 s give 0.2 s of real time and, at half scale, 0.1 s of game time.
    // GameDelta covers the last frame alone, 0.05 s.
    EXPECT_EQ(eng::Time::RealTime(), 200'000'000);
    EXPECT_EQ(eng::Time::GameTime(), 100'000'000);
    EXPECT_EQ(eng::Time::GameDelta(), 50'000'000);
    eng::Time::SetScale(-1);  // refused
    EXPECT_EQ(eng::Time::Scale(), 0.5);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Time scale"), 1);
}

TEST_F(Frame, FixedPassesFollowGameTimeUpToFivePerFrame) {
    HookRecorder* p = GameObject::Create("A")->AddComponent<HookRecorder>();
    p->recordFrames = true;
    auto passes = [&](double dt) {
        // Drops the hooks of earlier frames, so that the count covers this step alone.
        Take();
        h.Step(1, dt);
        Seq seen = Take();
        return std::count(seen.begin(), seen.end(), "p.FixedUpdate");
    };
    EXPECT_EQ(passes(0.05), 2);  // 0.01 left over
    // The 0.01 s left over plus 0.05 s makes 0.06 s, which is three steps of 0.02 s.
    EXPECT_EQ(passes(0.05), 3);
    // One second would be fifty steps, but a frame stops at five. The next check shows that the
    // surplus does not run later either once game time stands still.
    EXPECT_EQ(passes(1.0), 5);
    eng::Time::SetScale(0);
    EXPECT_EQ(passes(1.0), 0);
}

TEST_F(Frame, MainThreadQueueDrainsInTheQueueStageAndLaterPostsWait) {
    std::vector<std::string> seen;
    auto& queue = base::MainThreadQueue::Instance();
    queue.Post([&] {
        seen.push_back("first@" + std::to_string(static_cast<int>(h.Engine().CurrentStage())));
        // Posted while the queue is being drained, so it waits for the next frame; otherwise an
        // item that posts itself again could keep one frame from ending.
        queue.Post([&] { seen.push_back("second@" + std::to_string(eng::Time::Frame())); });
    });
    h.Step();
    EXPECT_EQ(seen, (Seq{"first@3"}));
    h.Step();
    EXPECT_EQ(seen, (Seq{"first@3", "second@2"}));
}

TEST_F(Frame, FailingQueueItemDoesNotLoseTheOthers) {
    int ran = 0;
    base::MainThreadQueue::Instance().Post([] { throw std::runtime_error("boom"); });
    base::MainThreadQueue::Instance().Post([&] { ++ran; });
    // The exception is caught inside the frame and logged as an error, which the harness is told
    // to expect before the step.
    h.ExpectEngineErrors(1);
    h.Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(Frame, PostedMessagesReachOnMessageInTheInputStage) {
    GameObject* go = GameObject::Create("SDK_CALLBACK");
    HookRecorder* p = go->AddComponent<HookRecorder>();
    int stageSeen = -1;
    h.Engine().AddStageHook(eng::Stage::Input, -1, [&] { EXPECT_TRUE(p->messages.empty()); });
    // The order -1 hook sees no message and the order 0 hook sees it, so delivery is the Input
    // stage's own work. The 2 is just a mark that it had arrived, not a stage read from the
    // engine.
    h.Engine().AddStageHook(eng::Stage::Input, 0, [&] { stageSeen = p->messages.empty() ? -1 : 2; });
    h.Engine().PostMessage("SDK_CALLBACK", "SDKCallback", "login~ok");
    h.Engine().PostMessage("Nobody", "SDKCallback", "x");
    EXPECT_TRUE(p->messages.empty());
    h.Step();
    EXPECT_EQ(p->messages, (Seq{"SDKCallback:login~ok"}));
    EXPECT_EQ(stageSeen, 2);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "'Nobody' not found"), 1);
}

TEST_F(Frame, FocusAndPauseReachEnabledComponentsInTheInputStage) {
    GameObject::Create("A")->AddComponent<HookRecorder>()->tag = "on";
    HookRecorder* off = GameObject::Create("B")->AddComponent<HookRecorder>();
    off->tag = "off";
    off->SetEnabled(false);
    Take();
    h.Engine().SetPause(true);
    h.Engine().SetFocus(false);
    // Both calls merely leave a note for the next frame; no hook runs inside them.
    EXPECT_TRUE(Take().empty());
    h.Step();
    EXPECT_EQ(Take(), (Seq{"on.Start", "on.Pause1", "on.Focus0"}));
}

TEST_F(Frame, QuitInsideAFrameRunsOnAppQuitThenDestroysEverythingInTheDestroyStage) {
    HookRecorder* p = GameObject::Create("A")->AddComponent<HookRecorder>();
    GameObject* keep = GameObject::Create("Keep");
    // Being persistent does not keep an object through a quit: the Ref, which turns null when its
    // object is destroyed, shows that it went as well.
    GameObject::MarkPersistent(keep);
    eng::Ref<GameObject> keepRef(keep);
    int destroyHooks = 0;
    h.Engine().AddStageHook(eng::Stage::Destroy, 0, [&] { ++destroyHooks; });
    p->onUpdate = [](HookRecorder&) { eng::App::Quit(); };
    h.Step();
    EXPECT_TRUE(h.Engine().HasQuit());
    EXPECT_FALSE(eng::App::IsPlaying());
    EXPECT_EQ(eng::App::QuitCalls(), 1);
    EXPECT_TRUE(keepRef.IsNull());
    Seq seen = Take();
    // The frame's earlier hooks come first in the journal, so just the last three entries are
    // compared.
    EXPECT_EQ(Seq(seen.end() - 3, seen.end()), (Seq{"p.OnAppQuit", "p.OnDisable", "p.OnDestroy"}));
    h.Step();  // ignored after quitting
    EXPECT_EQ(eng::Time::Frame(), 1);
    EXPECT_EQ(destroyHooks, 1);
}

TEST_F(Frame, EndOfFrameRequestRunsOnceAfterTheFramesDestruction) {
    HookRecorder* p = GameObject::Create("A")->AddComponent<HookRecorder>();
    p->onDestroy = [](HookRecorder&) { Journal().push_back("destroyed"); };
    h.Engine().RequestEndOfFrame([] { Journal().push_back("request"); });
    GameObject::Destroy(p->GetGameObject());
    // Destroy has already run OnDisable at this point, so it is dropped here with Awake and
    // OnEnable. OnDestroy waits for the frame.
    Take();
    // Two frames, to show that the request is not repeated in the second.
    h.Step(2);
    EXPECT_EQ(Take(), (Seq{"p.OnDestroy", "destroyed", "request"}));
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST(EngineTeardown, OnDestroyMayStillCallTheEngine) {
    int hookId = 0;
    bool sawEngine = false;
    {
        // The harness ends with this block, which destroys the object and so runs its OnDestroy.
        // The two variables written there are declared outside because they must outlive it.
        testsupport::EngineHarness h;
        hookId = h.Engine().AddStageHook(eng::Stage::Queue, 0, [] {});
        HookRecorder* p = eng::GameObject::Create("A")->AddComponent<HookRecorder>();
        p->onDestroy = [&](HookRecorder&) {
            eng::Engine::Current()->RemoveStageHook(hookId);
            // No frame is running during teardown, so the stage is None, but the engine can still
            // be reached; it is gone only after the block.
            sawEngine = eng::Engine::Current()->CurrentStage() == eng::Stage::None;
        };
    }
    EXPECT_TRUE(sawEngine);
    EXPECT_EQ(eng::Engine::Current(), nullptr);
}

}  // namespace
}  // namespace enginetest
