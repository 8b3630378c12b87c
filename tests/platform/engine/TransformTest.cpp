/*
 * Checks the transform hierarchy: how local position, rotation and scale combine into world values
 * and back, and how objects are moved about and found in the tree. Expected values are small
 * enough to work out by hand, and are compared with a tolerance because rotations go through
 * floating point. The later tests cover the structure itself: refused parents, sibling order,
 * paths and the effect of an inactive parent.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using base::Quaternion;
using base::Vector3;
using eng::GameObject;
using eng::Transform;

// Compares each axis on its own, so a failure names the axis that is off. Angles read back from a
// rotation get a wider eps in places.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
protected:
    // Gives the transform of a new object; without a parent it becomes a root.
    Transform* Make(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent)->GetTransform(); }
    testsupport::EngineHarness h;
};

TEST_F(Transforms, WorldValuesComposeThroughParents) {
    Transform* parent = Make("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("Child", parent);
    child->SetLocalPosition({1, 0, 0});
    // Scaled by 2, turned 90 degrees about Z (x axis onto y), moved by 10 on x.
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
    ExpectNear(child->EulerAngles(), {0, 0, 90});
    // (0, 1, 0) is scaled to (0, 2, 0), turned to (-2, 0, 0) and moved by 10 to (8, 0, 0).
    ExpectNear(parent->TransformPoint({0, 1, 0}), {8, 0, 0});
}

TEST_F(Transforms, PointsRoundTripThroughWorldAndLocal) {
    Transform* a = Make("A");
    a->SetLocalPosition({3, -2, 5});
    a->SetLocalEulerAngles({30, 45, 60});
    // The uneven scale on the parent makes the order of the steps matter: an inverse that undid
    // them in the wrong order would miss the starting point.
    a->SetLocalScale({1, 2, 0.5f});
    Transform* b = Make("B", a);
    b->SetLocalPosition({-1, 4, 2});
    b->SetLocalEulerAngles({10, 200, 5});
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.5f, 9}}) {
        ExpectNear(b->InverseTransformPoint(b->TransformPoint(p)), p);
        ExpectNear(b->TransformDirection(b->InverseTransformDirection(p)), p);
    }
    Vector3 world{4, 4, 4};
    // b has a turned and scaled parent, so a world position has to be converted to a local one
    // before it reads back the same.
    b->SetPosition(world);
    ExpectNear(b->Position(), world);
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    b->SetRotation(turn);
    ExpectNear(b->Forward(), turn * Vector3::Forward());
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
    Transform* t = Make("T");
    t->SetLocalEulerAngles({90, 90, 0});
    // X first turns forward down, then Y leaves that axis alone.
    ExpectNear(t->Forward(), {0, -1, 0});
    // X turns up onto forward, and Y then turns forward onto the x axis. With the two in the other
    // order, up would end on z.
    ExpectNear(t->Up(), {1, 0, 0});
    t->SetLocalEulerAngles({-30, 370, -90});
    // Angles read back between 0 and 360: -30 becomes 330, 370 becomes 10 and -90 becomes 270.
    ExpectNear(t->LocalEulerAngles(), {330, 10, 270}, 1e-3f);
}

TEST_F(Transforms, SetParentKeepsWorldValuesOrLocalOnes) {
    Transform* parent = Make("Parent");
    parent->SetLocalPosition({5, 5, 0});
    parent->SetLocalEulerAngles({0, 0, 45});
    parent->SetLocalScale({2, 2, 2});
    Transform* kept = Make("Kept");
    kept->SetLocalPosition({1, 2, 3});
    kept->SetLocalEulerAngles({0, 30, 0});
    // By default the world values stay and the local ones are recomputed. To keep a world scale of
    // 1 under a parent scaled by 2, the local scale has to become 0.5.
    EXPECT_TRUE(kept->SetParent(parent));
    ExpectNear(kept->Position(), {1, 2, 3});
    ExpectNear(kept->EulerAngles(), {0, 30, 0}, 1e-3f);
    ExpectNear(kept->LossyScale(), {1, 1, 1});

    Transform* local = Make("Local");
    local->SetLocalPosition({1, 0, 0});
    // With false the local values stay, so the object jumps in the world: (1, 0, 0) doubled,
    // turned by 45 degrees and moved lands at about (6.41, 6.41, 0).
    local->SetParent(parent, false);
    ExpectNear(local->LocalPosition(), {1, 0, 0});
    ExpectNear(local->Position(), parent->TransformPoint({1, 0, 0}));
}

TEST_F(Transforms, CyclesAndDestroyedParentsAreRefused) {
    Transform* a = Make("A");
    Transform* b = Make("B", a);
    // b is a child of a, so this would close a loop and cut both off from any root.
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(a->SetParent(a));
    Transform* dead = Make("Dead");
    GameObject::Destroy(dead->GetGameObject());
    // No frame has passed since Destroy, yet the object is already refused as a parent.
    EXPECT_FALSE(b->SetParent(dead));
    EXPECT_EQ(b->Parent(), a);
    // Each of the three refusals logs one error, and b keeps the parent it had.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "SetParent"), 3);
}

TEST_F(Transforms, ChildrenByIndexPathAndSiblingOrder) {
    Transform* root = Make("Root");
    Transform* a = Make("a", root);
    Transform* b = Make("b", root);
    Transform* c = Make("c", b);
    EXPECT_EQ(root->GetChild(1), b);
    // An index out of range on either side gives null, not a failure.
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(root->Find("b/c"), c);
    EXPECT_EQ(root->Find("b/x"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/b/c"), c->GetGameObject());
    // A bare name is found at any depth, not just among the roots.
    EXPECT_EQ(GameObject::Find("c"), c->GetGameObject());
    a->MoveToLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    // The order is now b, a.
    EXPECT_EQ(a->SiblingIndex(), 1);
    a->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_TRUE(c->IsDescendantOf(root));
    // An object counts as its own descendant, which callers that want a strict test have to rule
    // out themselves.
    EXPECT_TRUE(c->IsDescendantOf(c));
    EXPECT_FALSE(a->IsDescendantOf(b));
    EXPECT_EQ(c->Root(), root);
    EXPECT_EQ(c->GetGameObject()->Path(), "Root/b/c");
}

TEST_F(Transforms, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
    Transform* off = Make("Off");
    off->GetGameObject()->SetActive(false);
    Transform* t = Make("T");
    t->SetParent(off);
    EXPECT_FALSE(t->GetGameObject()->ActiveInHierarchy());
    // The global Find passes over objects that are inactive in the hierarchy.
    EXPECT_EQ(GameObject::Find("T"), nullptr);
    // The object's own active flag was never cleared, so leaving the inactive parent is enough to
    // bring it back.
    t->SetParent(nullptr);
    EXPECT_TRUE(t->GetGameObject()->ActiveInHierarchy());
}

}  // namespace
}  // namespace enginetest
