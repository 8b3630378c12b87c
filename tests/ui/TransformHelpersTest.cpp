/*
 * Exercises the static helpers for transforms, size fitting, 2D ray casts, dropdowns and video
 * players on small objects made directly in code. Each test creates its own engine harness first,
 * and the objects it then makes belong to that engine. The checks combine ordinary values with
 * ones the helpers must ignore, such as null, an unknown axis or a zero frame rate. The ray tests
 * compare the helper with the lower-level cast on the same boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/SizeFitter.h"
#include "platform/engine/world/BoxCollider2D.h"
#include "platform/engine/world/Physics2D.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/EngineHarness.h"
#include "ui/TransformUtility.h"
#include "ui/UIFunctionUtillity.h"

namespace {

using base::Vector3;
using GameMain::Runtime::TransformUtility;
using GameMain::Runtime::UIFunctionUtillity;

// Compares with a tolerance, because angles that pass through a rotation may come back slightly
// rounded.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

TEST(TransformUtilityTest, SingleAxisSettersKeepTheOtherTwo) {
    testsupport::EngineHarness h;
    // Pairs a setter with the getter that shows its effect, so one loop can check positions, world
    // angles and local angles.
    struct Case {
        const char* what;
        void (*set)(eng::Transform*, float);
        Vector3 (eng::Transform::*read)() const;
        Vector3 want;
    };
    // Each row starts from position (1, 2, 3) and angles (10, 20, 30) and sets one axis to 5, a
    // value not among them. SetPositionY must give (1, 5, 3): a setter that wrote another axis or
    // zeroed one would fail.
    const std::vector<Case> cases = {
        {"SetPositionX", &TransformUtility::SetPositionX, &eng::Transform::Position, {5, 2, 3}},
        {"SetPositionY", &TransformUtility::SetPositionY, &eng::Transform::Position, {1, 5, 3}},
        {"SetPositionZ", &TransformUtility::SetPositionZ, &eng::Transform::Position, {1, 2, 5}},
        {"SetEulerX", &TransformUtility::SetEulerX, &eng::Transform::EulerAngles, {5, 20, 30}},
        {"SetEulerY", &TransformUtility::SetEulerY, &eng::Transform::EulerAngles, {10, 5, 30}},
        {"SetEulerZ", &TransformUtility::SetEulerZ, &eng::Transform::EulerAngles, {10, 20, 5}},
        {"SetLocalEulerAnglesX", &TransformUtility::SetLocalEulerAnglesX, &eng::Transform::LocalEulerAngles, {5, 20, 30}},
        {"SetLocalEulerAnglesY", &TransformUtility::SetLocalEulerAnglesY, &eng::Transform::LocalEulerAngles, {10, 5, 30}},
        {"SetLocalEulerAnglesZ", &TransformUtility::SetLocalEulerAnglesZ, &eng::Transform::LocalEulerAngles, {10, 20, 5}},
    };
    for (const Case& c : cases) {
        // A new object per row stops one setter's result from carrying over. It has no parent, so
        // local and world angles are equal and SetEuler can prepare the local cases too.
        eng::Transform* t = eng::GameObject::Create(c.what)->GetTransform();
        TransformUtility::SetPostion(t, 1, 2, 3);
        TransformUtility::SetEuler(t, 10, 20, 30);
        c.set(t, 5);
        ExpectNear((t->*c.read)(), c.want, c.what);
    }
    eng::Transform* t = eng::GameObject::Create("Scaled")->GetTransform();
    TransformUtility::SetScale(t, 2, 3, 4);
    TransformUtility::SetLocalPosition(t, 7, 8, 9);
    ExpectNear(t->LocalScale(), {2, 3, 4}, "SetScale");
    ExpectNear(t->LocalPosition(), {7, 8, 9}, "SetLocalPosition");
    TransformUtility::SetPositionY(nullptr, 1);  // nothing to do
}

TEST(TransformUtilityTest, SizesAndFitsTakeOnlyTheirKnownValues) {
    testsupport::EngineHarness h;
    eng::GameObject* go = eng::GameObject::Create("Box");
    auto* rect = go->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({100, 50});
    // Axis 0 is the width and 1 the height: (100, 50) becomes (80, 50), then (80, 30). Axis 2 does
    // not exist, so 999 must leave no trace.
    TransformUtility::SetSizeWithCurrentAnchors(rect, 0, 80);
    TransformUtility::SetSizeWithCurrentAnchors(rect, 1, 30);
    TransformUtility::SetSizeWithCurrentAnchors(rect, 2, 999);
    EXPECT_EQ(rect->Size(), (base::Vector2{80, 30}));
    TransformUtility::SetRectTransformPos(rect, 12, 34);
    EXPECT_EQ(rect->AnchoredPosition(), (base::Vector2{12, 34}));

    auto* fitter = go->AddComponent<eng::SizeFitter>();
    TransformUtility::SetContentHorizontalFit(fitter, 2);
    EXPECT_EQ(fitter->HorizontalFit(), eng::SizeFitter::FitMode::PreferredSize);
    // 3 is past the last fit mode, so the mode set just before stays.
    TransformUtility::SetContentHorizontalFit(fitter, 3);
    EXPECT_EQ(fitter->HorizontalFit(), eng::SizeFitter::FitMode::PreferredSize);
}

TEST(Physics2DTest, TheRayFindsTheNearestBoxOnItsLayers) {
    testsupport::EngineHarness h;
    // Makes a box 2 wide and 1 high, centred on the given point. At (0, 3) it spans x from -1 to 1
    // and y from 2.5 to 3.5.
    auto box = [](const char* name, base::Vector3 at, int layer) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->SetLayer(layer);
        auto* c = go->AddComponent<eng::BoxCollider2D>();
        c->size = {2, 1};
        return go;
    };
    eng::GameObject* near = box("Near", {0, 3, 0}, 10);
    // Stands in front of Near as seen from the origin, so it would be hit first if the layer were
    // ignored.
    box("Other layer", {0, 1, 0}, 9);
    // Its lower edge is at 4, behind Near's at 2.5, which makes it the wrong answer for a cast
    // that doesn't pick the nearest.
    box("Far", {0, 4.5f, 0}, 10);
    eng::GameObject* twin = box("Twin", {0, 3, 0}, 10);  // made later: loses the tie
    struct Case {
        base::Vector2 point;
        const char* hit;  // "" for none
    };
    // The ray goes upwards. x = 0.9 is within the half width of 1 and x = 1.1 is not. From y = 0
    // the lower edge is 2.5 away and in reach; from y = -3 it is 5.5 away and is not.
    for (const Case& c : {Case{{0, 0}, "Near"}, Case{{0.9f, 0}, "Near"}, Case{{1.1f, 0}, ""},
                          Case{{0, -3}, ""} /* 5.5 units away */, Case{{0, 3}, "Near"} /* inside */}) {
        eng::GameObject* got = UIFunctionUtillity::GetPhysics2DRaycast({100, 100}, c.point);
        EXPECT_EQ(got ? got->Name() : "", c.hit) << c.point.x << "," << c.point.y;
    }
    // An inactive box no longer counts, so the tie goes to Twin, which lies in the same place.
    near->SetActive(false);
    EXPECT_EQ(UIFunctionUtillity::GetPhysics2DRaycast({}, {0, 0}), twin);
    // The direction has length 2, but the distance is still in world units: the box centred at y =
    // 1 begins at 0.5. The mask has one bit per layer, so 1 << 9 selects layer 9.
    eng::Physics2D::Hit hit = eng::Physics2D::RayCast({0, 0}, {0, 2}, 10, 1 << 9);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_FLOAT_EQ(hit.distance, 0.5f);
    // A zero direction hits nothing, even with every layer selected.
    EXPECT_EQ(eng::Physics2D::RayCast({0, 0}, {0, 0}, 10, ~0).collider, nullptr);
}

TEST(UIFunctionUtillityTest, DropDownsAndVideoLengths) {
    testsupport::EngineHarness h;
    auto* dropdown = eng::GameObject::Create("Choice")->AddComponent<eng::Dropdown>();
    dropdown->SetOptions({"old"});
    // The new list replaces the old option instead of adding to it, and the blank entry keeps its
    // place.
    UIFunctionUtillity::SetDropDownOptions(dropdown, {"a", "", "c"});
    EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"a", "", "c"}));

    auto* player = eng::GameObject::Create("Screen")->AddComponent<video::VideoPlayer>();
    // A player without a clip and a null player both count as zero length.
    EXPECT_EQ(UIFunctionUtillity::GetVideoPlayerTime(player), 0);
    EXPECT_EQ(UIFunctionUtillity::GetVideoPlayerTime(nullptr), 0);
    h.Content().AddText("Assets/V.mp4", "");
    // The length is frames divided by rate, so a rate of 0 needs its own answer, which is 0. The
    // second clip gives 90 / 30 = 3 seconds.
    h.Content().AddText("Assets/V.mp4.meta.json", R"({"frameCount": 90, "frameRate": 0})");
    h.Content().AddText("Assets/W.mp4", "");
    h.Content().AddText("Assets/W.mp4.meta.json", R"({"frameCount": 90, "frameRate": 30})");
    player->clip = video::VideoClip::Load("Assets/V.mp4");
    EXPECT_EQ(UIFunctionUtillity::GetVideoPlayerTime(player), 0);
    player->clip = video::VideoClip::Load("Assets/W.mp4");
    EXPECT_FLOAT_EQ(UIFunctionUtillity::GetVideoPlayerTime(player), 3);
    // Without a video component, and with a refused name, the player is left alone.
    UIFunctionUtillity::PlayVideoPlayerWithLocal(player, "../outside");
    EXPECT_EQ(player->Url, "");
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
