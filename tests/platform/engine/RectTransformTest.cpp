/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and how
 * that rectangle follows its parent. Most tests hang boxes under a 1280 x 720 canvas and compare
 * world corners, which run from lower left through upper left and upper right to lower right.
 * Sizes and positions are read straight after a setter, with no frame in between. The other tests
 * cover swapping a plain transform for a rectangle, building and cloning from templates, and the
 * screen-point and bounds helpers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectMath.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using base::Rect;
using base::Vector2;
using base::Vector3;
using eng::GameObject;
using eng::RectTransform;

// Gives null when the object still has a plain Transform, which the template and clone tests use
// as their check.
RectTransform* RT(GameObject* go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

class RectLayout : public UiFixture {};

TEST_F(RectLayout, RootCanvasCoversTheScreenInPixels) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform* rt = RT(canvas);
    EXPECT_EQ(rt->Size(), Vector2(1280, 720));
    auto corners = rt->WorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[1], Vector3(0, 720, 0));
    EXPECT_EQ(corners[2], Vector3(1280, 720, 0));
    EXPECT_EQ(corners[3], Vector3(1280, 0, 0));

    GameObject* box = MakeBox("Box", canvas, {100, 50, 200, 80});
    EXPECT_EQ(RT(box)->WorldCorners()[0], Vector3(100, 50, 0));
    EXPECT_EQ(RT(box)->WorldCorners()[2], Vector3(300, 130, 0));
    // The local rectangle is measured from the pivot. It starts at 0, 0 here because the pivot of
    // this box is its lower left corner.
    EXPECT_EQ(RT(box)->Rect(), Rect(0, 0, 200, 80));
}

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaGiveTheRect) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->GetTransform());
    RectTransform* rt = panel->AddComponent<RectTransform>();
    rt->SetAnchorMin({0.25f, 0});
    rt->SetAnchorMax({0.75f, 1});
    rt->SetSizeDelta({-20, -100});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 50});
    // 1280 x 0.5 - 20 wide, 720 - 100 high, bottom 50 above the anchor line.
    EXPECT_EQ(rt->Size(), Vector2(620, 620));
    // The pivot is halfway along the width, so the left edge is at -0.5 x 620 = -310, and at the
    // bottom, so y starts at 0.
    EXPECT_EQ(rt->Rect(), Rect(-310, 0, 620, 620));
    // The anchors span x 320..960. The pivot sits at their middle, 640, and the left edge at 640 -
    // 310 = 330.
    EXPECT_EQ(rt->WorldCorners()[0], Vector3(330, 50, 0));
    // Offsets run from the anchor corners to the rectangle's corners: 330 - 320 = 10 on the left
    // and 950 - 960 = -10 on the right.
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 50));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-10, -50));

    // Moves only the lower left corner. The upper right stays at (950, 670), so the size grows to
    // 950 - 320 = 630 by 670.
    rt->SetOffsetMin({0, 0});
    EXPECT_EQ(rt->Size(), Vector2(630, 670));
    EXPECT_EQ(rt->WorldCorners()[0], Vector3(320, 0, 0));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-10, -50));
    rt->SetOffsetMax({0, 0});
    EXPECT_EQ(rt->WorldCorners()[2], Vector3(960, 720, 0));

    // Takes the full size, not the delta. The anchors stay 640 apart, so the delta has to make up
    // the difference and turns negative.
    rt->SetSizeAlongAxis(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(rt->Size().x, 100);
    EXPECT_EQ(rt->SizeDelta().x, 100 - 640);
}

TEST_F(RectLayout, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* parent = MakeBox("Parent", canvas, {0, 0, 400, 200});
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    RectTransform* c = child->AddComponent<RectTransform>();
    c->SetAnchorMin({1, 1});
    c->SetAnchorMax({1, 1});
    c->SetSizeDelta({20, 20});
    c->SetAnchoredPosition({-10, -10});
    GameObject* stretched = GameObject::Create("Stretched", parent->GetTransform());
    RectTransform* s = stretched->AddComponent<RectTransform>();
    s->SetAnchorMin({0, 0});
    s->SetAnchorMax({1, 1});
    s->SetSizeDelta({0, 0});
    // The anchor is the parent's upper right corner, (400, 200), and the anchored position takes
    // 10 off each axis.
    EXPECT_EQ(c->Position(), Vector3(390, 190, 0));

    // The parent's anchors coincide, so its size delta is its whole size. Its lower left corner
    // stays in place while the corner that the child hangs from moves to (600, 300).
    RT(parent)->SetSizeDelta({600, 300});
    EXPECT_EQ(c->AnchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(c->Position(), Vector3(590, 290, 0));
    EXPECT_EQ(s->Size(), Vector2(600, 300));
    EXPECT_EQ(s->WorldCorners()[0], Vector3(0, 0, 0));
}

TEST_F(RectLayout, AddingARectTransformReplacesTheTransformAndKeepsThePlace) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Go", parent->GetTransform());
    GameObject* child = GameObject::Create("Child", go->GetTransform());
    go->GetTransform()->SetLocalPosition({5, 6, 7});
    RectTransform* rt = go->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    // The new component takes over the object's place in the tree: lookups, the child's parent
    // link and the parent's child list all have to lead to it.
    EXPECT_EQ(go->GetTransform(), rt);
    EXPECT_EQ(go->GetComponent<eng::Transform>(), rt);
    EXPECT_EQ(rt->LocalPosition(), Vector3(5, 6, 7));
    EXPECT_EQ(child->GetTransform()->Parent(), rt);
    EXPECT_EQ(parent->GetTransform()->GetChild(0), rt);
    // Outside a RectTransform the anchored position is the local position.
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(5, 6));
    // An object has one transform, so adding the component again returns the one already there.
    EXPECT_EQ(go->AddComponent<RectTransform>(), rt);
    // The swap must also hold once a whole frame has run.
    h.Step();
    EXPECT_EQ(go->GetTransform(), rt);
}

TEST_F(RectLayout, TemplatesAndClonesCarryTheRect) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto tree = nlohmann::ordered_json::parse(R"({"name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [30, 40], "anchorMin": [0, 0],
         "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 60]}}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform", "fields": {
         "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]}}]}]})");
    GameObject* panel = eng::Templates::Instantiate(tree, canvas->GetTransform());
    ASSERT_NE(RT(panel), nullptr);
    EXPECT_EQ(RT(panel)->WorldCorners()[0], Vector3(30, 40, 0));
    GameObject* label = panel->GetTransform()->Find("Label")->GetGameObject();
    // The label stretches over the 50 x 60 panel, and its delta takes 10 off each side length.
    EXPECT_EQ(RT(label)->Size(), Vector2(40, 50));

    GameObject* clone = GameObject::Instantiate(panel, canvas->GetTransform());
    ASSERT_NE(RT(clone), nullptr);
    EXPECT_EQ(RT(clone)->WorldCorners()[0], Vector3(30, 40, 0));
    EXPECT_EQ(RT(clone->GetTransform()->GetChild(0)->GetGameObject())->Size(), Vector2(40, 50));
}

TEST_F(RectLayout, ScreenPointsAndRelativeBounds) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* box = MakeBox("Box", canvas, {100, 100, 100, 50});
    // The box covers x 100..200 and y 100..150. Its left and lower edges count as inside, while x
    // 200 is already outside.
    EXPECT_TRUE(eng::RectMath::ContainsScreenPoint(*RT(box), {100, 100}));
    EXPECT_TRUE(eng::RectMath::ContainsScreenPoint(*RT(box), {199, 149}));
    EXPECT_FALSE(eng::RectMath::ContainsScreenPoint(*RT(box), {200, 120}));
    EXPECT_FALSE(eng::RectMath::ContainsScreenPoint(*RT(box), {150, 99}));
    // Turned a quarter about Z around its lower left corner: it now spans x 50..100.
    RT(box)->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(eng::RectMath::ContainsScreenPoint(*RT(box), {60, 150}));
    EXPECT_FALSE(eng::RectMath::ContainsScreenPoint(*RT(box), {150, 120}));
    // Seen edge-on it contains nothing.
    RT(box)->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(eng::RectMath::ContainsScreenPoint(*RT(box), {100, 100}));

    RT(box)->SetLocalEulerAngles({0, 0, 0});
    MakeBox("Inner", box, {-20, 10, 10, 10});
    // The bounds take in the children too. Inner starts at x 100 - 20 = 80 and widens the box on
    // the left, while its y 110..120 adds nothing. The canvas has its origin at its centre, so 640
    // and 360 come off the screen coordinates.
    Rect bounds = eng::RectMath::RelativeBounds(*canvas->GetTransform(), *RT(box));
    EXPECT_EQ(bounds, Rect::MinMaxRect(-640 + 80, -360 + 100, -640 + 200, -360 + 150));
}

}  // namespace
}  // namespace enginetest
