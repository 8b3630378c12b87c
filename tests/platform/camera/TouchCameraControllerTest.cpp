/*
 * Drives a touch camera controller through a running engine and checks where the camera ends up.
 * Touches are injected, the harness steps a frame, and the controller reads them and moves its own
 * transform or changes the camera's orthographic size. The fixture builds the camera and offers
 * helpers that drag a finger and find the ground under a screen point. The cases cover panning,
 * pinching, locking on a target, giving up control, the order within a frame and loading the
 * settings from a template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "platform/camera/TouchCameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/Camera.h"
#include "tests/support/EngineHarness.h"

namespace cameratest {
namespace {

using base::Vector2;
using base::Vector3;
using cam::TouchCameraController;

// A tolerance of 0 asks for exact equality, which the tests use where the camera must not move or
// must be placed exactly.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A camera 10 units above the ground looking down, with its controller; the controller
// starts working from the frame after it is made.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        TouchCameraController::RegisterType();
        eng::GameObject* go = eng::GameObject::Create("MapCamera");
        go->GetTransform()->SetPosition({0, 10, 0});
        // A pitch of 90 degrees points the camera straight down, so the ground plane y = 0 fills
        // the view.
        go->GetTransform()->SetEulerAngles({90, 0, 0});
        camera = go->AddComponent<eng::Camera>();
        ctrl = go->AddComponent<TouchCameraController>();
        h.Step();
    }

    Vector3 Position() const { return ctrl->GetTransform()->Position(); }
    // Where the ray through the screen point meets the ground.
    Vector3 Ground(Vector2 screen) const {
        base::Ray ray = camera->ScreenToRay(screen);
        // Solves origin.y + t * direction.y = 0 for t. From height 10 straight down, t = -10 / -1
        // = 10. The ray must not run level with the ground, or this divides by zero.
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }
    // One finger: down, `frames` moves to `to`, up; a frame each.
    void Drag(Vector2 from, Vector2 to, int frames) {
        eng::InputInjector::TouchDown(0, from);
        h.Step();
        for (int i = 1; i <= frames; ++i) {
            // The casts matter: integer division would give 0 until the last move. With 5 frames
            // the steps are 0.2, 0.4 and so on, and the last lands exactly on the end point.
            eng::InputInjector::TouchMove(0, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            h.Step();
        }
        eng::InputInjector::TouchUp(0, to);
        h.Step();
    }

    testsupport::EngineHarness h;
    eng::Camera* camera = nullptr;
    TouchCameraController* ctrl = nullptr;
};

TEST_F(ControllerTest, OneFingerPansWithTheGroundPointStayingUnderIt) {
    // Taken before the drag: this ground point must lie under the finger's final position, however
    // far the camera had to travel for that.
    Vector3 under = Ground({640, 360});
    Drag({640, 360}, {900, 150}, 5);
    ExpectNear(Ground({900, 150}), under);
    EXPECT_NEAR(Position().y, 10, 1e-5f);
    // Panning stops at the bounds.
    ctrl->boundsMax = {2, 1000};
    // Dragging left moves the camera right, and 800 pixels would carry it well beyond x = 2.
    Drag({900, 150}, {100, 150}, 4);
    EXPECT_NEAR(Position().x, 2, 1e-5f);
}

TEST_F(ControllerTest, GivingUpControlOrALockOverridesTheFingers) {
    eng::GameObject* target = eng::GameObject::Create("Token");
    target->GetTransform()->SetPosition({4, 0, -3});
    // Each row sets the three inputs that compete with the finger and states what the same drag
    // may do to the position.
    struct Case {
        const char* what;
        bool giveUp;
        bool locked;
        eng::GameObject* lockTarget;
        std::function<void(Vector3 before, Vector3 after)> check;
    };
    for (const Case& c : {
             Case{"given up: nothing moves", true, false, nullptr, [](Vector3 b, Vector3 a) { ExpectNear(a, b, 0); }},
             Case{"given up wins over the lock", true, true, target, [](Vector3 b, Vector3 a) { ExpectNear(a, b, 0); }},
             Case{"locked: over the target at height 10", false, true, target,
                  [](Vector3, Vector3 a) { ExpectNear(a, {4, 10, -3}, 0); }},
             Case{"locked without a target: the finger pans", false, true, nullptr,
                  [](Vector3 b, Vector3 a) { EXPECT_GT((a - b).Magnitude(), 1); }},
         }) {
        // Every row starts from the same place, so no result leaks into the next. Height 7 is on
        // purpose not the locked height: the locked row must end at (4, 10, -3), which shows that
        // y is set and not kept.
        ctrl->GetTransform()->SetPosition({0, 7, 0});
        ctrl->giveUpControl = c.giveUp;
        ctrl->locked = c.locked;
        ctrl->lockTarget = c.lockTarget;
        Vector3 before = Position();
        Drag({640, 360}, {300, 360}, 3);
        SCOPED_TRACE(c.what);
        c.check(before, Position());
    }
}

TEST_F(ControllerTest, TwoFingersZoomWithinTheLimits) {
    // Spreads or closes two fingers around x = 640. Both moves are injected before one step, so
    // the controller sees the whole change of distance in a single frame.
    auto pinch = [&](float fromApart, float toApart) {
        eng::InputInjector::TouchDown(0, {640 - fromApart / 2, 360});
        eng::InputInjector::TouchDown(1, {640 + fromApart / 2, 360});
        h.Step();
        eng::InputInjector::TouchMove(0, {640 - toApart / 2, 360});
        eng::InputInjector::TouchMove(1, {640 + toApart / 2, 360});
        h.Step();
        eng::InputInjector::TouchUp(0, {640 - toApart / 2, 360});
        eng::InputInjector::TouchUp(1, {640 + toApart / 2, 360});
        h.Step();
    };
    pinch(100, 200);  // apart: the ground comes closer
    // Height scales by old distance over new: 10 * 100 / 200 = 5, then 5 * 200 / 50 = 20.
    EXPECT_NEAR(Position().y, 5, 1e-4f);
    pinch(200, 50);
    EXPECT_NEAR(Position().y, 20, 1e-4f);
    ctrl->zoomMax = 30;
    // Unlimited, this pinch would give 20 * 100 / 10 = 200, so the limit of 30 decides.
    pinch(100, 10);
    EXPECT_NEAR(Position().y, 30, 1e-4f);
    camera->SetOrthographic(true);
    pinch(100, 200);
    // An orthographic camera zooms by its size with the same ratio, 100 / 200, and its height
    // stays at 30.
    EXPECT_NEAR(camera->OrthographicSize(), 2.5f, 1e-4f);
    EXPECT_NEAR(Position().y, 30, 1e-4f);
}

// Made after the controller; its LateUpdate sees the camera before the controller moves it.
class LateReader final : public eng::ScriptComponent {
public:
    // LateUpdate dereferences this without a check, so it must be set before the first step after
    // the component is added.
    const eng::Transform* watched = nullptr;
    float seenX = 0;

protected:
    void LateUpdate() override { seenX = watched->Position().x; }
};

TEST_F(ControllerTest, MovesAfterEveryComponentsLateUpdate) {
    eng::GameObject* target = eng::GameObject::Create("Token");
    ctrl->locked = true;
    ctrl->lockTarget = target;
    auto* reader = eng::GameObject::Create("Reader")->AddComponent<LateReader>();
    reader->watched = ctrl->GetTransform();
    // Lets the new reader start and the camera settle over the target at x = 0 before positions
    // are compared.
    h.Step();
    for (int x = 1; x <= 3; ++x) {
        target->GetTransform()->SetPosition({static_cast<float>(x), 0, 0});
        h.Step();
        // In the frame that puts the target at x, the reader still sees x - 1, yet the camera is
        // at x when the frame ends. Moving it in an ordinary LateUpdate, ahead of the reader,
        // would break the first check.
        EXPECT_EQ(reader->seenX, static_cast<float>(x - 1));
        EXPECT_EQ(Position().x, static_cast<float>(x));
    }
}

TEST_F(ControllerTest, SettingsComeFromTemplates) {
    // The reference 2 points to the object with that id, so lockTarget must resolve to the new
    // Token. The two-number arrays become vectors.
    eng::GameObject* go = eng::Templates::Instantiate(nlohmann::ordered_json::parse(R"({
        "name": "Rig", "children": [
            {"name": "Token", "id": 2},
            {"name": "Eye", "components": [{"type": "TouchCameraController", "fields": {
                "giveUpControl": true, "locked": true, "lockTarget": {"ref": 2},
                "boundsMin": [-5, -6], "boundsMax": [5, 6], "zoomMin": 3, "zoomMax": 12}}]}]})"),
                                                      nullptr);
    auto* read = go->GetTransform()->Find("Eye")->GetGameObject()->GetComponent<TouchCameraController>();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->giveUpControl);
    EXPECT_TRUE(read->locked);
    EXPECT_EQ(read->lockTarget.Get(), go->GetTransform()->Find("Token")->GetGameObject());
    EXPECT_EQ(read->boundsMin, Vector2(-5, -6));
    EXPECT_EQ(read->boundsMax, Vector2(5, 6));
    EXPECT_EQ(read->zoomMin, 3);
    EXPECT_EQ(read->zoomMax, 12);
}

}  // namespace
}  // namespace cameratest
