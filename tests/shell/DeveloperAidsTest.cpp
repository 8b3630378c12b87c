/*
 * Drives the on-screen FPS label, the debugger module and the language window, then compares what
 * they left behind. Drawn output is read from ImmediateGui::LastFrame, window callbacks from a
 * list of strings, and settings through the framework modules. The FPS and debugger tests advance
 * with Step, while the language test opens its own GUI pass and calls the window directly. Each
 * test builds its harness before it touches the engine or the modules.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/framework/DebuggerModule.h"
#include "platform/framework/LocalizationModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SettingModule.h"
#include "shell/ChangeLanguageDebuggerWindow.h"
#include "shell/FPS.h"
#include "shell/GameEntry.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using eng::ImmediateGui;
using GameMain::Runtime::ChangeLanguageDebuggerWindow;
using GameMain::Runtime::FPS;
using GameMain::Runtime::GameEntry;

// Returns the text of the first label in the last frame. The fallback text lets a frame that drew
// no label fail the comparison with a readable value.
std::string Label() {
    for (const ImmediateGui::Entry& e : ImmediateGui::LastFrame())
        if (e.kind == ImmediateGui::Entry::Kind::Label) return e.text;
    return "<none>";
}

TEST(FPSTest, TheLabelRefreshesOnlyAfterMoreThanHalfASecond) {
    testsupport::EngineHarness h;
    eng::GameObject::Create("Fps")->AddComponent<FPS>();
    // Quarter-second frames: the first counted frame starts the interval.
    h.Step(1, 0.25);
    h.Step(2, 0.25);  // exactly 0.5 s later: not yet
    EXPECT_EQ(Label(), "0.00");
    h.Step(1, 0.25);  // 0.75 s, 4 frames
    // The interval counts its starting frame but not that frame's duration: 4 frames over 0.75 s
    // gives 5.33, where 3 frames would give 4.00.
    EXPECT_EQ(Label(), "5.33");
    const ImmediateGui::Entry& e = ImmediateGui::LastFrame().front();
    EXPECT_EQ(e.rect.x, 250);
    EXPECT_EQ(e.rect.y, 500);
    EXPECT_EQ(e.rect.width, 200);
    EXPECT_EQ(e.rect.height, 200);
    EXPECT_EQ(e.style.fontSize, 40);
    EXPECT_FALSE(e.style.background);
    EXPECT_EQ(e.style.color, base::Color(1, 1, 1, 1));
}

TEST(FPSTest, AtSixtyFramesASecondItReadsSixtyFromTheFirstHalfSecondOn) {
    testsupport::EngineHarness h;
    eng::GameObject::Create("Fps")->AddComponent<FPS>();
    h.Step(30, 1.0 / 60.0);  // 29 frames after the first: under half a second
    EXPECT_EQ(Label(), "0.00");
    h.Step(1, 1.0 / 60.0);
    // With 31 frames over 30 steps of 1/60 s the rate would be about 62, so the test asks only
    // that the label has changed.
    EXPECT_NE(Label(), "0.00");  // the first interval counts its starting frame too
    // Another 1.5 s covers later intervals, which no longer count an extra frame, so the reading
    // settles at exactly 60.00.
    h.Step(90, 1.0 / 60.0);
    EXPECT_EQ(Label(), "60.00");
}

// A window that records what the debugger calls.
class RecordingWindow final : public fw::IDebuggerWindow {
public:
    // Refers to the test's own vector, which has to outlive every window that records into it.
    std::vector<std::string>& calls;
    explicit RecordingWindow(std::vector<std::string>& c) : calls(c) {}
    // Records the number of arguments, so registering with {1, 2} shows up as "Initialize 2".
    void Initialize(const std::vector<std::any>& args) override { calls.push_back("Initialize " + std::to_string(args.size())); }
    void Shutdown() override { calls.push_back("Shutdown"); }
    void OnEnter() override { calls.push_back("OnEnter"); }
    void OnLeave() override { calls.push_back("OnLeave"); }
    void OnUpdate(float, float) override { calls.push_back("OnUpdate"); }
    void OnDraw() override { calls.push_back("OnDraw"); }
};

TEST(DebuggerModuleTest, TheSelectedWindowUpdatesAndDrawsEachFrame) {
    // Before the harness: the module's teardown still records (OnLeave, Shutdown).
    std::vector<std::string> calls;
    testsupport::FrameworkHarness h;
    h.Step();
    auto* debugger = fw::Modules::Get<fw::DebuggerModule>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_TRUE(debugger->RegisterDebuggerWindow("Other/Record", std::make_shared<RecordingWindow>(calls), {1, 2}));
    // A taken path is refused, and the refused window is never initialized: the list below has no
    // "Initialize 0".
    EXPECT_FALSE(debugger->RegisterDebuggerWindow("Other/Record", std::make_shared<RecordingWindow>(calls)));
    EXPECT_FALSE(debugger->SelectDebuggerWindow("Other/Missing"));
    h.Step();
    // A frame has passed, yet a window that is registered but not selected gets neither OnUpdate
    // nor OnDraw.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize 2"}));
    EXPECT_TRUE(debugger->SelectDebuggerWindow("Other/Record"));
    h.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize 2", "OnEnter", "OnUpdate", "OnDraw", "OnUpdate", "OnDraw"}));
}

TEST(ChangeLanguageTest, APressSavesOnceAndTheRestartWaitsForTheNextUpdate) {
    testsupport::FrameworkHarness h;
    h.Step();
    ChangeLanguageDebuggerWindow window;
    fw::SettingModule* settings = GameEntry::Setting();
    ASSERT_NE(settings, nullptr);
    // Start-up may have saved already, so the checks below count from this value.
    int saves = settings->SaveCount();

    // The press is set up before the pass, so that OnDraw finds it when it draws the button with
    // this text.
    ImmediateGui::PressButton("English");
    ImmediateGui::BeginPass();
    window.OnDraw();
    ImmediateGui::EndPass();
    std::vector<std::string> buttons;
    for (const ImmediateGui::Entry& e : ImmediateGui::LastFrame())
        if (e.kind == ImmediateGui::Entry::Kind::Button) {
            buttons.push_back(e.text);
            EXPECT_EQ(e.rect.height, 30);
        }
    EXPECT_EQ(buttons, (std::vector<std::string>{"Chinese Simplified", "Chinese Traditional", "English"}));
    EXPECT_EQ(ImmediateGui::LastFrame()[1].text, "<b>Change Language</b>");
    EXPECT_EQ(ImmediateGui::LastFrame()[2].text, "box");

    EXPECT_EQ(GameEntry::Localization()->GetLanguage(), fw::Language::English);
    EXPECT_EQ(settings->GetString("Setting.Language"), "English");
    EXPECT_EQ(settings->SaveCount(), saves + 1);
    EXPECT_FALSE(fw::Modules::PendingShutdown().has_value());  // not inside the press
    // The window is not registered with the debugger, so the test calls its update by hand. The
    // restart is only requested here; no frame follows that could carry it out.
    window.OnUpdate(0, 0);
    EXPECT_EQ(fw::Modules::PendingShutdown(), fw::ShutdownType::Restart);
    EXPECT_EQ(settings->SaveCount(), saves + 1);
}

}  // namespace
