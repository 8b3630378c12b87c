/*
 * Checks the camera's projection maths, the choice of the main camera and the reading of camera
 * fields from templates. The projection tests place a camera with MakeCamera and compare screen
 * points and rays first with worked values, then with each other in both directions. The
 * main-camera test drives one engine through a chain of states, so its steps depend on their
 * order. A live EngineHarness has to exist before a camera is made, which is why each test starts
 * by creating one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/LogChannel.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/Camera.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using base::Vector2;
using base::Vector3;
using eng::Camera;
using eng::GameObject;

// Compares axis by axis, so the tolerance bounds each component and not the distance between the
// points. Callers pass wider values for pixels than for unit directions.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Places the object before the camera is added, so the component finds its final position and
// rotation from the start. The angles are in degrees; {} for both leaves the camera at the origin
// looking along +z.
Camera* MakeCamera(const std::string& name, bool orthographic, Vector3 position, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->GetTransform()->SetEulerAngles(euler);
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographic(orthographic);
    return camera;
}

// Hand-computed points on the 1280x720 screen (aspect 16:9) of a camera at the origin.
TEST(CameraTest, ProjectsKnownPoints) {
    testsupport::EngineHarness h;
    Camera* camera = MakeCamera("Eye", false, {}, {});
    camera->SetFieldOfView(90);  // half height 1 at depth 1
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {640, 360, 5}, 1e-3f);
    // At depth 1 the visible half width is 16/9, so x = 640 + 640 / (16/9) = 1000 and y = 360 +
    // 360 = 720, the top edge. Screen y grows upwards.
    ExpectNear(camera->WorldToScreenPoint({1, 1, 1}), {1000, 720, 1}, 1e-3f);
    // Dividing by the depth of 2 gives (-1, -0.5), hence x = 640 - 360 = 280 and y = 360 - 180 =
    // 180.
    ExpectNear(camera->WorldToScreenPoint({-2, -1, 2}), {280, 180, 2}, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -3}).z, 0);  // behind
    // Depth 0 would make the perspective division divide by zero. The expected result is the
    // screen centre with z 0 and no infinities.
    ExpectNear(camera->WorldToScreenPoint({4, 4, 0}), {640, 360, 0}, 1e-3f);
    base::Ray ray = camera->ScreenToRay({1000, 720});
    ExpectNear(ray.direction, Vector3{1, 1, 1}.Normalized(), 1e-5f);
    // The near plane is at its default of 0.3, and the ray through (1, 1, 1) crosses that depth at
    // (0.3, 0.3, 0.3).
    ExpectNear(ray.origin, Vector3{0.3f, 0.3f, 0.3f}, 1e-5f);  // on the near plane

    camera->SetOrthographic(true);  // 10 units high, 10 * 16/9 wide
    ExpectNear(camera->WorldToScreenPoint({0, 5, 3}), {640, 720, 3}, 1e-3f);
    // The scale is 720 / 10 = 72 pixels per unit at every depth. Half the width is 5 * 16/9 =
    // 80/9, so x lands on 0, and y = 360 - 2.5 * 72 = 180.
    ExpectNear(camera->WorldToScreenPoint({-80.0f / 9, -2.5f, 7}), {0, 180, 7}, 1e-3f);
    ray = camera->ScreenToRay({0, 180});
    // Orthographic rays are parallel: the screen point moves the origin and leaves the direction
    // along the camera's forward axis.
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f);
    ExpectNear(ray.origin, {-80.0f / 9, -2.5f, 0.3f}, 1e-4f);
}

struct RoundTrip {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
};

// World to screen and back along the ray, and screen to ray and back, for placed and
// turned cameras of both projections.
TEST(CameraTest, ScreenPointsAndRaysRoundTrip) {
    const RoundTrip cases[] = {
        {"perspective, straight", false, {0, 0, -10}, {0, 0, 0}},
        {"perspective, turned", false, {3, 12, -4}, {50, -30, 10}},
        {"orthographic, straight", true, {0, 0, -10}, {0, 0, 0}},
        {"orthographic, looking down", true, {5, 10, 5}, {90, 0, 0}},
        {"orthographic, turned", true, {-2, 4, 1}, {35, 120, -15}},
    };
    // Every z here lies beyond the near plane, where rays start, so the distance along the ray
    // must come out positive.
    const Vector3 offsets[] = {{0, 0, 8}, {2.5f, -1, 20}, {-3, 2, 4}, {0.5f, 1.5f, 60}};
    const Vector2 screens[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 650}, {1100, 40}};
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case keeps the cameras of earlier cases out of it.
        testsupport::EngineHarness h;
        Camera* camera = MakeCamera("Eye", c.orthographic, c.position, c.euler);
        const eng::Transform* t = camera->GetTransform();
        for (Vector3 offset : offsets) {
            // A point in front of the camera, given in its own axes.
            Vector3 world = t->Position() + t->Rotation() * offset;
            Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, offset.z, 1e-3f);
            base::Ray ray = camera->ScreenToRay(screen.XY());
            // The direction has unit length, so the dot product is the distance along the ray to
            // the spot nearest the point. GetPoint gives the point back only if the ray really
            // passes through it.
            float along = Vector3::Dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0);
            ExpectNear(ray.GetPoint(along), world, 2e-3f);
        }
        for (Vector2 point : screens) {
            base::Ray ray = camera->ScreenToRay(point);
            for (float distance : {1.0f, 15.0f}) {
                Vector3 back = camera->WorldToScreenPoint(ray.GetPoint(distance));
                EXPECT_NEAR(back.x, point.x, 0.02f);
                EXPECT_NEAR(back.y, point.y, 0.02f);
                EXPECT_GT(back.z, 0);
            }
        }
    }
}

// The candidates are enabled cameras on active objects. A tagged one wins; without one the
// earliest created is taken.
TEST(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
    testsupport::EngineHarness h;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* off = MakeCamera("Off", false, {}, {});
    off->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("First", false, {}, {});
    Camera* second = MakeCamera("Second", false, {}, {});
    EXPECT_EQ(Camera::Main(), first);
    second->SetMain(true);
    EXPECT_EQ(Camera::Main(), second);
    off->SetMain(true);  // tagged, but disabled
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object rules its camera out even though the tag stays set, so the choice
    // falls back to the untagged first one.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    GameObject::Destroy(first->GetGameObject());
    // What remains is one disabled camera and one on an inactive object. The destroyed camera is
    // out at once, with no frame step in between.
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Template fields, and bad ones: a wrong kind and a refused value keep the defaults.
TEST(CameraTest, ReadsItsFieldsFromTemplates) {
    testsupport::EngineHarness h;
    GameObject* go = eng::Templates::Instantiate(nlohmann::ordered_json::parse(R"({
        "name": "MapCamera",
        "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 7.5,
            "fieldOfView": 40, "farClipPlane": 300, "nearClipPlane": 1, "main": true}}]})"),
                                                 nullptr);
    ASSERT_NE(go, nullptr);
    auto* camera = go->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 7.5f);
    EXPECT_EQ(camera->FieldOfView(), 40);
    EXPECT_EQ(camera->NearClipPlane(), 1);
    EXPECT_EQ(camera->FarClipPlane(), 300);
    EXPECT_TRUE(camera->IsMain());
    EXPECT_EQ(Camera::Main(), camera);

    go = eng::Templates::Instantiate(nlohmann::ordered_json::parse(R"({
        "name": "Bad",
        "components": [{"type": "Camera", "fields": {"orthographic": "yes", "orthographicSize": -1,
            "fieldOfView": 180, "nearClipPlane": 2000, "main": [true]}}]})"),
                                     nullptr);
    camera = go->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_EQ(camera->OrthographicSize(), 5);
    EXPECT_EQ(camera->FieldOfView(), 60);
    EXPECT_EQ(camera->NearClipPlane(), 0.3f);
    EXPECT_FALSE(camera->IsMain());
    // The string and the array given for the two booleans count as wrong kinds and are warned
    // about. The three numbers have the right kind but refused values, and each logs an error
    // naming the object.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "has the wrong kind"), 2);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Camera 'Bad'"), 3);
    // The copy keeps the values.
    GameObject* copy = GameObject::Instantiate(Camera::Main()->GetGameObject());
    // The bad camera did not become main, so the copy was made from the first one. Its 7.5 and 1
    // differ from the defaults of 5 and 0.3, so a clone that lost its fields would fail here.
    EXPECT_EQ(copy->GetComponent<Camera>()->OrthographicSize(), 7.5f);
    EXPECT_EQ(copy->GetComponent<Camera>()->NearClipPlane(), 1);
}

}  // namespace
}  // namespace enginetest
