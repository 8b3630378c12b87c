/*
 * Drives the command runner frame by frame and checks what reaches the engine's input, the scene
 * module and the message stream. A reader hands out script lines; the runner takes lines before
 * each frame until one of them occupies it, and the engine then steps with the injected input.
 * Tests read the finger after each frame and compare the sequence. Time comes from a clock that
 * the tests set, so waiting limits are reached without real delay.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/world/Camera.h"
#include "platform/framework/Log.h"
#include "platform/framework/Modules.h"
#include "platform/framework/SceneModule.h"
#include "player/CommandReader.h"
#include "player/CommandRunner.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/UiLayout.h"

namespace {

using base::Vector2;
using eng::TouchPhase;

// The runner over an engine, with a clock the test moves by hand.
class CommandRunnerTest : public ::testing::Test {
protected:
    testsupport::EngineHarness h;
    testsupport::LogCapture logs{fw::Log::Channel()};
    double now = 100;
    std::ostringstream messages;
    // The runner's clock reads now and its options point at messages, so both are declared before
    // it: members are built in this order and destroyed in reverse.
    CommandRunner runner{{.clock = [this] { return now; }, .awaitLimitSeconds = 10, .messages = &messages}};

    // One frame as the player runs it.
    void Frame(CommandReader& reader) {
        // The commands go in before the engine steps, so that Input shows this frame's finger once
        // Frame returns.
        runner.BeforeFrame(reader);
        h.Step();
    }
    // The finger of this frame as "<phase> x,y", or "-" when no finger is down.
    static std::string Finger() {
        if (eng::Input::TouchCount() == 0) return "-";
        eng::Touch t = eng::Input::Touch(0);
        // Indexed by the numeric value of the phase, so the order must match the enumerators of
        // TouchPhase.
        const char* phases[] = {"began", "moved", "still", "ended", "canceled"};
        std::ostringstream out;
        out << phases[static_cast<int>(t.phase)] << " " << t.position.x << "," << t.position.y;
        return out.str();
    }
    // Runs the given number of frames and notes the finger after each, so the result has one entry
    // per frame, with "-" for those without a touch. The reader keeps its place, and a later call
    // goes on from there.
    std::vector<std::string> Fingers(CommandReader& reader, int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frame(reader);
            seen.push_back(Finger());
        }
        return seen;
    }
};

TEST_F(CommandRunnerTest, TouchCommandsSpreadOverFramesAndHoldTheNextOneBack) {
    CommandReader reader({"drag 100 100 200 300 4", "hold 10 20 3", "tap 7 8", "down 1 1", "move 2 2", "up 3 3",
                          "scroll 600 400 -3", "key escape"});
    // A drag over N frames takes N + 2: one to begin, N equal moves, and one to end at the last
    // point. Here each move is (200 - 100) / 4 = 25 by (300 - 100) / 4 = 50. The hold of 3 takes 4
    // frames, the tap 2, and down, move and up one each. With the scroll that makes 6 + 4 + 2 + 3
    // + 1 = 16.
    EXPECT_EQ(Fingers(reader, 16), (std::vector<std::string>{
                                       "began 100,100", "moved 125,150", "moved 150,200", "moved 175,250",
                                       "moved 200,300", "ended 200,300",  // drag
                                       "began 10,20", "still 10,20", "still 10,20", "ended 10,20",  // hold
                                       "began 7,8", "ended 7,8",                                    // tap
                                       "began 1,1", "moved 2,2", "ended 3,3",                       // down, move, up
                                       "-"}));                                                      // scroll
    // The scroll belongs to the sixteenth frame, so it is read before another frame runs. The key
    // waits for the next one.
    EXPECT_EQ(eng::Input::ScrollDelta(), Vector2(0, -3));
    EXPECT_EQ(eng::Input::ScrollPosition(), Vector2(600, 400));
    Frame(reader);
    EXPECT_TRUE(eng::Input::KeyDown(eng::KeyCode::Escape));
    EXPECT_EQ(messages.str(), "");
    EXPECT_FALSE(runner.Stopped());
}

TEST_F(CommandRunnerTest, StepWaitsItsFramesAndQuitStops) {
    CommandReader reader({"step 3", "tap 5 5", "quit", "tap 6 6"});
    EXPECT_EQ(Fingers(reader, 5), (std::vector<std::string>{"-", "-", "-", "began 5,5", "ended 5,5"}));
    // Only the runner's half of the sixth frame: quit takes effect while lines are read, before
    // any engine step.
    runner.BeforeFrame(reader);
    EXPECT_TRUE(runner.Stopped());
    EXPECT_EQ(runner.ExitStatus(), 0);
    // The line after quit is still in the reader, which shows that the runner stopped reading
    // there.
    EXPECT_EQ(reader.Next(), "tap 6 6");
}

TEST_F(CommandRunnerTest, AwaitSeesLinesSinceTheStartAndLaterOnes) {
    // Logged before the runner has read any line. The first await must still find it, so a script
    // doesn't miss text that came out early.
    fw::Log::Info("Update screen: the download is 0.01M");
    CommandReader reader({"await the download is", "await GameMain: running", "tap 1 2"});
    EXPECT_EQ(Fingers(reader, 2), (std::vector<std::string>{"-", "-"}));
    // 9 s of waiting is below the limit of 10, so the second await is still open when its text
    // arrives. The match is on part of a line, and a debug line counts as well.
    now += 9;
    fw::Log::Debug("GameMain: running at last");
    EXPECT_EQ(Fingers(reader, 1), std::vector<std::string>{"began 1,2"});  // the same frame
    EXPECT_FALSE(runner.Stopped());
}

TEST_F(CommandRunnerTest, AwaitGivesUpAtItsLimitWithStatusThree) {
    CommandReader reader({"await the dragon wakes", "tap 1 2"});
    Frame(reader);
    // At 109.9 the wait has lasted 9.9 s and goes on. The next 0.1 s brings it to the limit of 10,
    // where the runner stops without reading the tap.
    now += 9.9;
    Frame(reader);
    EXPECT_FALSE(runner.Stopped());
    now += 0.1;
    runner.BeforeFrame(reader);
    EXPECT_TRUE(runner.Stopped());
    EXPECT_EQ(runner.ExitStatus(), CommandRunner::GaveUpStatus);
    EXPECT_EQ(CommandRunner::GaveUpStatus, 3);
    EXPECT_EQ(messages.str(), "player: gave up waiting for 'the dragon wakes'\n");
    EXPECT_EQ(reader.Next(), "tap 1 2");
}

TEST_F(CommandRunnerTest, MalformedLinesAreReportedAndChangeNothing) {
    CommandReader reader({"tap 1", "# a comment", "", "unload-scene Assets/Demo.scene", "jump", "tap 3 4"});
    // One frame is enough to get to the tap: bad lines, comments, blank lines and the failed
    // unload take no frame of their own. The unload line parses well but finds no scene module in
    // this engine-only harness, so its message has no "bad command".
    EXPECT_EQ(Fingers(reader, 1), std::vector<std::string>{"began 3,4"});
    EXPECT_EQ(messages.str(),
              "player: bad command 'tap 1': expected 'tap X Y'\n"
              "player: unload-scene: no scene module runs to unload 'Assets/Demo.scene'\n"
              "player: bad command 'jump': unknown command 'jump'\n");
    EXPECT_FALSE(runner.Stopped());
}

// The touch commands go through the UI input pass like a finger: a drag moves a scroll view
// and the wheel turns it.
TEST_F(CommandRunnerTest, ADragAndTheWheelReachAScrollView) {
    eng::GameObject* canvas = testsupport::UiLayout::MakeCanvas("Canvas");
    eng::GameObject* viewport = testsupport::UiLayout::MakeBox("View", canvas, {100, 100, 300, 300});
    eng::GameObject* content = testsupport::UiLayout::MakeBox("Content", viewport, {0, -700, 300, 1000});
    auto* view = viewport->AddComponent<eng::ScrollView>();
    view->SetContent(testsupport::UiLayout::Rect(*content));
    view->SetHorizontal(false);
    CommandReader reader({"drag 200 200 200 320 6", "scroll 200 200 -30"});
    // The drag takes 1 + 6 + 1 = 8 frames and the scroll one, which leaves one to spare.
    Fingers(reader, 10);
    // The drag starts 20 pixels in, at the first move: 100 of its 120 pixels move the content.
    EXPECT_FLOAT_EQ(view->Content()->AnchoredPosition().y, -700 + 100 + 30);
    EXPECT_EQ(messages.str(), "");
}

// A button on a canvas, tokens seen through an orthographic camera 10 units high.
TEST_F(CommandRunnerTest, TapObjectFindsTheScreenPointOfUiAndSceneObjects) {
    auto* screen = eng::GameObject::Create("Screen");
    screen->AddComponent<eng::RectTransform>();
    screen->AddComponent<eng::Canvas>();
    auto* panel = eng::GameObject::Create("Panel", screen->GetTransform());
    panel->AddComponent<eng::RectTransform>();
    auto* button = eng::GameObject::Create("Play Button", panel->GetTransform());
    button->AddComponent<eng::RectTransform>()->SetAnchoredPosition({-200, 100});
    // Exists but is inactive, which must give the same answer as a name that isn't there.
    eng::GameObject::Create("Hidden", screen->GetTransform())->SetActive(false);
    eng::GameObject::Create("Loose")->AddComponent<eng::RectTransform>();

    auto* eye = eng::GameObject::Create("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<eng::Camera>();
    camera->SetOrthographic(true);
    auto* world = eng::GameObject::Create("World");
    auto place = [&](const char* name, base::Vector3 at) {
        eng::GameObject::Create(name, world->GetTransform())->GetTransform()->SetPosition(at);
    };
    place("Token", {2, 1, 0});
    place("Far", {100, 0, 0});
    place("Behind", {0, 0, -20});

    // The canvas centre is at (640, 360), so the button at (-200, 100) from it is at (440, 460).
    // The camera shows 10 units over 720 pixels, 72 per unit: the token at (2, 1) lands on (640 +
    // 144, 360 + 72) = (784, 432), and x = 100 on 7840, beyond the edge. The camera stands at z =
    // -10, so z = -20 is behind it. A path must begin at a root object, hence the failures for
    // "Panel/Play Button" and "Play Button".
    const std::tuple<const char*, Vector2, const char*> cases[] = {
        {"Screen/Panel/Play Button", {440, 460}, ""},
        {"World/Token", {784, 432}, ""},
        {"Panel/Play Button", {}, "no active object at 'Panel/Play Button'"},
        {"Play Button", {}, "no active object at 'Play Button'"},
        {"Screen/Hidden", {}, "no active object at 'Screen/Hidden'"},
        {"Screen/Panel/Missing", {}, "no active object at 'Screen/Panel/Missing'"},
        {"Loose", {}, "'Loose' is a UI rectangle outside any canvas"},
        {"World/Far", {}, "'World/Far' is off screen, at (7840, 360)"},
        {"World/Behind", {}, "'World/Behind' is behind the camera"},
    };
    for (const auto& [path, point, error] : cases) {
        std::string why;
        std::optional<Vector2> at = CommandRunner::ObjectScreenPoint(path, why);
        EXPECT_EQ(why, error) << path;
        // An empty error text marks the rows that must give a point.
        if (*error) {
            EXPECT_FALSE(at.has_value()) << path;
        } else {
            ASSERT_TRUE(at.has_value()) << path;
            EXPECT_NEAR(at->x, point.x, 1e-3f) << path;
            EXPECT_NEAR(at->y, point.y, 1e-3f) << path;
        }
    }

    CommandReader reader({"tap-object World/Far", "tap-object Screen/Panel/Play Button"});
    // The off-screen object costs no frame, so the button's tap begins in the first one.
    EXPECT_EQ(Fingers(reader, 2), (std::vector<std::string>{"began 440,460", "ended 440,460"}));
    // With its only camera disabled the scene can't map a world position to the screen, although
    // the token itself is in view.
    camera->SetEnabled(false);
    runner.Run("tap-object World/Token");
    EXPECT_EQ(messages.str(),
              "player: tap-object: 'World/Far' is off screen, at (7840, 360)\n"
              "player: tap-object: no camera to see 'World/Token' through\n");
    Frame(reader);
    // The refused tap left no touch behind for the following frame.
    EXPECT_EQ(Finger(), "-");
}

// Scripts follow unloads through the scene module's events; the runner goes the same way.
TEST(CommandRunnerSceneTest, UnloadSceneGoesThroughTheSceneModule) {
    testsupport::FrameworkHarness f;
    f.Content().AddText("Assets/Scenes/Arena.scene", R"({"roots": [{"name": "Arena"}]})");
    std::ostringstream messages;
    CommandRunner runner({.clock = [] { return 0.0; }, .awaitLimitSeconds = 10, .messages = &messages});
    f.Step();
    fw::SceneModule* scenes = fw::Modules::Get<fw::SceneModule>();
    ASSERT_NE(scenes, nullptr);
    scenes->LoadScene("Assets/Scenes/Arena.scene");
    // Loading spreads over frames, so the test steps until the scene reports loaded, and goes no
    // further if that doesn't happen.
    ASSERT_TRUE(f.Engine().StepUntil([&] { return scenes->SceneIsLoaded("Assets/Scenes/Arena.scene"); }, 10));
    ASSERT_NE(eng::GameObject::Find("Arena"), nullptr);

    CommandReader reader({"unload-scene Assets/Scenes/Arena.scene"});
    runner.BeforeFrame(reader);
    // No frame has run since the command, so the unload has only begun. The two steps below let it
    // finish and take the scene's objects away.
    EXPECT_TRUE(scenes->SceneIsUnloading("Assets/Scenes/Arena.scene"));
    f.Step(2);
    EXPECT_FALSE(scenes->SceneIsLoaded("Assets/Scenes/Arena.scene"));
    EXPECT_EQ(eng::GameObject::Find("Arena"), nullptr);
    // A scene that is not loaded is the module's to report.
    runner.Run("unload-scene Assets/Scenes/Arena.scene");
    EXPECT_EQ(f.Logs().Count("No scene 'Assets/Scenes/Arena.scene' is loaded to unload."), 1);
    // The module's complaint goes to the log, and the runner adds no message of its own.
    EXPECT_EQ(messages.str(), "");
}

}  // namespace
