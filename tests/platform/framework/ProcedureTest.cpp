/*
 * Drives a finite state machine directly with three small states, then through the module that
 * creates the states by registered name and updates them once per frame. The states write each
 * lifecycle call to one shared trace, so a test compares the exact order of init, enter, update,
 * leave and destroy across states. A state switches to its successor from inside its own update,
 * which shows when a change takes effect. Error logs are captured as well, since refused changes
 * and unknown names are reported there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Log.h"
#include "platform/framework/ProcedureModule.h"
#include "platform/framework/ProcedureTypes.h"
#include "tests/support/FrameworkHarness.h"

namespace {

// Shared at file scope because the module builds the states itself from their registered types,
// leaving a test no chance to hand them a recorder.
std::vector<std::string> g_Trace;

// Each N makes a distinct class, which matters because the machine looks states up by type.
// Updates run the chain 1 to 2 to 3 and then stay in 3.
template <int N>
class Step : public fw::Procedure {
public:
    void OnInit(fw::Fsm&) override { g_Trace.push_back("init" + std::to_string(N)); }
    void OnEnter(fw::Fsm&) override { g_Trace.push_back("enter" + std::to_string(N)); }
    void OnUpdate(fw::Fsm& fsm, float elapse, float realElapse) override {
        g_Trace.push_back("update" + std::to_string(N) + "@" + std::to_string(eng::Time::Frame()));
        lastElapse = elapse;
        lastRealElapse = realElapse;
        // The compile-time test ends the template recursion: with a plain if, Step<3> would still
        // instantiate Step<4>, and so on without end.
        if constexpr (N < 3) fsm.ChangeState<Step<N + 1>>();
    }
    void OnLeave(fw::Fsm&, bool isShutdown) override {
        g_Trace.push_back("leave" + std::to_string(N) + (isShutdown ? "!" : ""));
    }
    void OnDestroy(fw::Fsm&) override { g_Trace.push_back("destroy" + std::to_string(N)); }
    float lastElapse = 0;
    float lastRealElapse = 0;
};
class StepTwoDerived final : public Step<2> {};

using Strings = std::vector<std::string>;

class FsmTest : public ::testing::Test {
protected:
    // The trace outlives a single test, so entries from the previous one must go first.
    void SetUp() override { g_Trace.clear(); }
    testsupport::LogCapture logs{fw::Log::Channel()};
};

TEST_F(FsmTest, ChangeStateLeavesThenEntersAtOnce) {
    std::vector<std::unique_ptr<fw::Procedure>> states;
    states.push_back(std::make_unique<Step<1>>());
    states.push_back(std::make_unique<Step<2>>());
    fw::Fsm fsm("Test", std::move(states));
    // Construction alone initialises the states, in the order of the vector, before any is
    // entered.
    EXPECT_EQ(g_Trace, (Strings{"init1", "init2"}));
    ASSERT_TRUE(fsm.Start(*fsm.GetState<Step<1>>()));
    EXPECT_TRUE(fsm.ChangeState<Step<2>>());
    EXPECT_EQ(fsm.CurrentState(), fsm.GetState<Step<2>>());
    EXPECT_EQ(g_Trace, (Strings{"init1", "init2", "enter1", "leave1", "enter2"}));

    // Absent classes, a derived class among them, are refused and logged.
    EXPECT_FALSE(fsm.ChangeState<Step<3>>());
    EXPECT_FALSE(fsm.HasState<StepTwoDerived>());
    // One line, not two: the refused ChangeState logs an error, while asking HasState about a
    // missing class does not.
    EXPECT_EQ(logs.Lines(base::LogLevel::Error).size(), 1u);

    g_Trace.clear();
    fsm.Shutdown();
    EXPECT_FALSE(fsm.IsRunning());
    // Only the current state is left, with the shutdown flag that adds the "!", and then both
    // states are destroyed, including the one not running.
    EXPECT_EQ(g_Trace, (Strings{"leave2!", "destroy1", "destroy2"}));
}

TEST_F(FsmTest, DataOfAnotherKindGivesTheFallback) {
    fw::Fsm fsm("Data", {});
    fsm.SetData("CurSceneId", 0);
    fsm.SetData("volume", 0.5f);
    fsm.SetData("on", true);
    fsm.SetData("name", "Launch");
    // A stored 0 comes back as 0 rather than as the fallback -1, so a zero value is not mistaken
    // for an absent one.
    EXPECT_EQ(fsm.GetData<int>("CurSceneId", -1), 0);
    EXPECT_FLOAT_EQ(fsm.GetData<float>("volume"), 0.5f);
    EXPECT_TRUE(fsm.GetData<bool>("on"));
    EXPECT_EQ(fsm.GetData<std::string>("name"), "Launch");
    EXPECT_EQ(fsm.GetData<int>("name", -1), -1);
    EXPECT_EQ(fsm.GetData<int>("absent", -2), -2);
    fsm.SetData("CurSceneId", 3);
    EXPECT_EQ(fsm.GetData<int>("CurSceneId"), 3);
    EXPECT_TRUE(fsm.RemoveData("CurSceneId"));
    EXPECT_FALSE(fsm.HasData("CurSceneId"));
}

TEST_F(FsmTest, ProcedureModuleEntersInStartAndUpdatesOnePerFrame) {
    fw::ProcedureTypes::Register<Step<1>>("Tests.Step1");
    fw::ProcedureTypes::Register<Step<2>>("Tests.Step2");
    fw::ProcedureTypes::Register<Step<3>>("Tests.Step3");
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup()
                                      .Procedures({"Tests.Step1", "Tests.Step2", "Tests.Step3", "Tests.Unknown"}, "Tests.Step1")
                                      .NoGameEntry());
    auto* procedures = h.Root()->FindInChildren<fw::ProcedureModule>();
    ASSERT_NE(procedures, nullptr);
    EXPECT_EQ(logs.Count("Tests.Unknown"), 0);  // nothing runs before the first frame
    h.Step(3, 0.5);
    // Step 2 is entered within frame 1, during the update of step 1, but gets its first update in
    // frame 2. One frame therefore never runs two updates.
    EXPECT_EQ(g_Trace, (Strings{"init1", "init2", "init3", "enter1", "update1@1", "leave1", "enter2", "update2@2",
                                "leave2", "enter3", "update3@3"}));
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "There is no procedure type 'Tests.Unknown'."), 1);
    EXPECT_FLOAT_EQ(procedures->GetProcedure<Step<3>>()->lastRealElapse, 0.5f);
    // Step 3 was entered during frame 2, so only frame 3 has counted towards its time: one step of
    // 0.5, not three.
    EXPECT_FLOAT_EQ(procedures->CurrentProcedureTime(), 0.5f);

    eng::Time::SetScale(0.5);
    h.Step(1, 0.5);
    // Scaled time is 0.5 * 0.5 = 0.25, while the real elapsed time stays 0.5.
    EXPECT_FLOAT_EQ(procedures->GetProcedure<Step<3>>()->lastElapse, 0.25f);
    EXPECT_FLOAT_EQ(procedures->GetProcedure<Step<3>>()->lastRealElapse, 0.5f);
}

TEST_F(FsmTest, ProcedureModuleWithoutAValidEntranceLogsAndStaysIdle) {
    fw::ProcedureTypes::Register<Step<1>>("Tests.Step1");
    testsupport::FrameworkHarness h(testsupport::FrameworkSetup().Procedures({"Tests.Step1"}, "Tests.Missing").NoGameEntry());
    h.Step(2);
    auto* procedures = h.Root()->FindInChildren<fw::ProcedureModule>();
    EXPECT_EQ(procedures->CurrentProcedure(), nullptr);
    // Two frames have run, yet the error appears once, so the failed start is not tried again with
    // a new message each frame.
    EXPECT_EQ(logs.Count(base::LogLevel::Error, "The entrance procedure 'Tests.Missing' is not among the procedures."),
              1);
}

}  // namespace
