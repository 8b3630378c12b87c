#include <gtest/gtest.h>

#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImmediateGui.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputInjector.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::Input;
using eng::InputInjector;
using eng::TouchPhase;

TEST(AppReachability, ComesFromTheConfigUntilSet) {
    // The callback edits the configuration before the engine starts; a later SetReachability
    // replaces that value.
    testsupport::EngineHarness h([](eng::EngineConfig& c) { c.reachability = eng::NetworkReachability::CarrierData; });
    EXPECT_EQ(eng::App::Reachability(), eng::NetworkReachability::CarrierData);
    eng::App::SetReachability(eng::NetworkReachability::NotReachable);
    EXPECT_EQ(eng::App::Reachability(), eng::NetworkReachability::NotReachable);
    eng::App::OpenUrl("https://store.example/app");
    EXPECT_EQ(eng::App::OpenedUrls(), std::vector<std::string>{"https://store.example/app"});
}

TEST(AppReachability, DefaultsToTheLocalNetwork) {
    testsupport::EngineHarness h;
    EXPECT_EQ(eng::App::Reachability(), eng::NetworkReachability::LocalAreaNetwork);
}

TEST(InjectedInput, EachFingerTakesOneStepPerFrame) {
    testsupport::EngineHarness h;
    // All three steps of finger 2 are queued at once but spread over three frames: Began, Moved by
    // (5, 0), then Ended by (0, 2). In the fourth frame it is gone.
    InputInjector::TouchDown(2, {10, 10});
    InputInjector::TouchMove(2, {15, 10});
    InputInjector::TouchUp(2, {15, 12});
    InputInjector::TouchDown(1, {50, 50});
    InputInjector::Key(eng::KeyCode::Escape);
    h.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Touches are sorted by finger id, so finger 1 comes first though it was injected last.
    EXPECT_EQ(Input::Touch(0).fingerId, 1);  // finger order
    EXPECT_EQ(Input::Touch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::KeyDown(eng::KeyCode::Escape));
    h.Step();
    // A key press is seen as down for one frame.
    EXPECT_FALSE(Input::KeyDown(eng::KeyCode::Escape));
    EXPECT_EQ(Input::Touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::Touch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Touch(1).delta, base::Vector2(5, 0));
    h.Step();
    EXPECT_EQ(Input::Touch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touch(1).delta, base::Vector2(0, 2));
    h.Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    // An index past the last touch gives a touch with finger id -1 instead of failing.
    EXPECT_EQ(Input::Touch(5).fingerId, -1);

    // Steps that do not fit the finger are dropped.
    InputInjector::TouchDown(1, {0, 0});
    InputInjector::TouchMove(7, {0, 0});
    h.Step();
    EXPECT_EQ(h.Logs().Count("does not fit"), 2);
    EXPECT_EQ(Input::Touch(0).position, base::Vector2(50, 50));
}

// Shows a label and a button every frame.
class DebugWindow : public eng::ScriptComponent {
public:
    int presses = 0;

protected:
    void OnImmediateGui() override {
        eng::ImmediateGui::Label({10, 10, 100, 20}, "FPS: 60");
        // Button draws and answers in one call: it returns true in the pass that takes a press
        // queued for its text.
        if (eng::ImmediateGui::Button({10, 40, 100, 20}, "English")) ++presses;
    }
};

TEST(ImmediateGuiRecorder, RecordsEachPassAndTakesInjectedPresses) {
    testsupport::EngineHarness h;
    auto* window = eng::GameObject::Create("Debug")->AddComponent<DebugWindow>();
    h.Step();
    // The list holds one pass and does not grow from frame to frame.
    ASSERT_EQ(eng::ImmediateGui::LastFrame().size(), 2u);
    EXPECT_EQ(eng::ImmediateGui::LastFrame()[0].text, "FPS: 60");
    EXPECT_EQ(eng::ImmediateGui::LastFrame()[1].kind, eng::ImmediateGui::Entry::Kind::Button);
    eng::ImmediateGui::PressButton("English");
    eng::ImmediateGui::PressButton("Missing");
    // Two frames but one press: it is used up by the first button that takes it, and a press for a
    // text that no button shows changes nothing.
    h.Step(2);
    EXPECT_EQ(window->presses, 1);
    window->SetEnabled(false);
    h.Step();
    // A disabled component gets no GUI pass, and the empty frame replaces the previous record.
    EXPECT_TRUE(eng::ImmediateGui::LastFrame().empty());
    eng::ImmediateGui::Label({0, 0, 1, 1}, "outside");
    EXPECT_EQ(h.Logs().Count("outside OnImmediateGui"), 1);
}

}  // namespace
}  // namespace enginetest
