/*
 * Casts rays at box and sphere colliders and checks which one is hit, how far away and at what
 * point. Shapes take their place, turn and scale from their object's transform and their layer
 * from the object, so the tests set those and then cast. The first test runs a table of rays
 * through one fixed scene, the second changes the state of two boxes between casts, and the third
 * builds its shapes from a JSON template. No frame needs to be stepped between placing a shape and
 * casting at it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Physics3D.h"
#include "platform/engine/world/SphereCollider.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using base::Ray;
using base::Vector3;
using eng::GameObject;
using eng::Physics3D;

// Makes a root object whose box is centred on the position, so each face lies half the size away
// from it. Turn and scale stay at their defaults for the caller to change afterwards.
GameObject* Box(const char* name, Vector3 position, Vector3 size, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<eng::BoxCollider>()->SetSize(size);
    return go;
}

// Ray casts through shapes placed, turned and scaled with their objects.
TEST(PhysicsTest, RaysHitTheNearestShapeWithinTheirReachAndMask) {
    testsupport::EngineHarness h;
    GameObject* wide = Box("Wide", {0, 0, 10}, {4, 2, 2});      // x -2..2, z 9..11
    GameObject* deep = Box("Deep", {0, 0, 20}, {1, 1, 1}, 4);   // on layer 4
    GameObject* turned = Box("Turned", {10, 0, 30}, {1, 1, 6});  // turned to lie along x: x 7..13
    turned->GetTransform()->SetEulerAngles({0, 90, 0});
    // Its width of 1 times the scale of 4 reaches 2 to each side of x -10. The ray from x 0
    // therefore meets the near face at x -8, a distance of 8.
    GameObject* scaled = Box("Scaled", {-10, 0, 30}, {1, 1, 1});  // x -12..-8 once scaled
    scaled->GetTransform()->SetLocalScale({4, 1, 1});
    // The scaled radius is 1.5 around y 10, so the ray going up from the origin enters at 8.5.
    GameObject* ball = GameObject::Create("Ball");
    ball->GetTransform()->SetPosition({0, 10, 0});
    ball->GetTransform()->SetLocalScale({1, 3, 1});  // radius 0.5 x 3
    ball->AddComponent<eng::SphereCollider>();
    GameObject* offset = Box("Offset", {0, -10, 0}, {1, 1, 1});
    offset->GetComponent<eng::BoxCollider>()->SetCenter({0, 0, 5});  // z 4.5..5.5

    struct Case {
        const char* what;
        Ray ray;
        float reach;
        int mask;
        const GameObject* hit;  // null: no hit
        float distance;
    };
    const Vector3 forward{0, 0, 1};
    // Wide's near face is at z 9 and Deep's at 19.5, so the same forward ray gives 9 with every
    // layer in the mask and 19.5 with layer 4 alone. The reach is inclusive: 9 hits and 8.5 does
    // not. A ray that starts inside a shape hits it at distance 0, and one without a direction
    // hits nothing.
    for (const Case& c : {
             Case{"the nearer of two in line", {{0, 0, 0}, forward}, 100, ~0, wide, 9},
             Case{"masked to layer 4 only", {{0, 0, 0}, forward}, 100, 1 << 4, deep, 19.5f},
             Case{"short of the box", {{0, 0, 0}, forward}, 8.5f, ~0, nullptr, 0},
             Case{"exactly reaching it", {{0, 0, 0}, forward}, 9, ~0, wide, 9},
             Case{"beside the wide box", {{2.5f, 0, 0}, forward}, 100, ~0, nullptr, 0},
             Case{"pointing away", {{0, 0, 0}, {0, 0, -1}}, 100, ~0, nullptr, 0},
             Case{"starting inside", {{0, 0, 10}, forward}, 100, ~0, wide, 0},
             Case{"the turned box along x", {{0, 0, 30}, {1, 0, 0}}, 100, ~0, turned, 7},
             Case{"the scaled box from the side", {{0, 0, 30}, {-1, 0, 0}}, 100, ~0, scaled, 8},
             Case{"the scaled ball from below", {{0, 0, 0}, {0, 1, 0}}, 100, ~0, ball, 8.5f},
             Case{"the centre of an offset box", {{0, -10, 0}, forward}, 100, ~0, offset, 4.5f},
             Case{"no direction", {{0, 0, 0}, {0, 0, 0}}, 100, ~0, nullptr, 0},
         }) {
        std::optional<Physics3D::Hit> hit = Physics3D::RayCast(c.ray, c.reach, c.mask);
        // Stops the test on a mismatch, so the checks below read a hit only where the table names
        // an object.
        ASSERT_EQ(hit.has_value(), c.hit != nullptr) << c.what;
        if (!hit) continue;
        EXPECT_EQ(hit->collider->GetGameObject(), c.hit) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR((hit->point - c.ray.GetPoint(c.distance)).Magnitude(), 0, 1e-4f) << c.what;
    }
}

TEST(PhysicsTest, DisabledInactiveAndDestroyedShapesAreNotHit) {
    testsupport::EngineHarness h;
    GameObject* front = Box("Front", {0, 0, 5}, {1, 1, 1});
    GameObject* back = Box("Back", {0, 0, 10}, {1, 1, 1});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // Casts anew on each call, so every check sees the state left by the line before it.
    auto hitName = [&] {
        auto hit = Physics3D::RayCast(ray, 100, ~0);
        return hit ? hit->collider->GetGameObject()->Name() : std::string("none");
    };
    EXPECT_EQ(hitName(), "Front");
    front->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(hitName(), "Back");
    front->GetComponent<eng::BoxCollider>()->SetEnabled(true);
    front->SetActive(false);
    EXPECT_EQ(hitName(), "Back");
    GameObject::Destroy(back);
    // Front is inactive and Back is destroyed but not yet freed, since no frame has run. A
    // destroyed shape has to drop out of casts at once.
    EXPECT_EQ(hitName(), "none");
    h.Step();  // freed in the Destroy stage: the cast still works
    front->SetActive(true);
    EXPECT_EQ(hitName(), "Front");
}

TEST(PhysicsTest, ShapesComeFromTemplates) {
    testsupport::EngineHarness h;
    GameObject* go = eng::Templates::Instantiate(nlohmann::ordered_json::parse(R"({
        "name": "Tile", "layer": 4, "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [2, -1, 2]}},
            {"type": "SphereCollider", "fields": {"center": [0, 3, 0], "radius": 0.25}}]})"),
                                                 nullptr);
    ASSERT_NE(go, nullptr);
    auto* box = go->GetComponent<eng::BoxCollider>();
    EXPECT_EQ(box->Center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(box->Size(), Vector3(2, 1, 2));  // a negative size counts as its magnitude
    EXPECT_EQ(go->GetComponent<eng::SphereCollider>()->Radius(), 0.25f);
    // The ray falls from y 10. The sphere's top is at 3 + 0.25 = 3.25 and the box's at 0.5 + 0.5 =
    // 1, so the sphere comes first, at 10 - 3.25 = 6.75.
    auto hit = Physics3D::RayCast(Ray({0, 10, 0}, {0, -1, 0}), 100, 1 << 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, go->GetComponent<eng::SphereCollider>());
    EXPECT_NEAR(hit->distance, 6.75f, 1e-5f);
    // The template put the object on layer 4, so a mask holding only bit 3 misses both shapes.
    EXPECT_FALSE(Physics3D::RayCast(Ray({0, 10, 0}, {0, -1, 0}), 100, 1 << 3));
}

}  // namespace
}  // namespace enginetest
