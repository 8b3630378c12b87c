// The scene curve component, from scripts and from the engine: control points from scene
// objects, empty entries skipped, and its errors.
#include <gtest/gtest.h>

#include <string>

#include "cards/BezierExt.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/lua/Convert.h"
#include "tests/support/ScriptHarness.h"

using namespace GameMain::Runtime;

namespace {

class BezierExtTest : public ::testing::Test {
protected:
    // The curve takes transforms as control points, so each point is a scene object of its own
    // placed at a world position.
    eng::Transform* Point(const char* name, base::Vector3 at) {
        eng::Transform* t = eng::GameObject::Create(name)->GetTransform();
        t->SetPosition(at);
        return t;
    }
    // Pushes the value onto the Lua stack; lua_setglobal pops it again, so the stack stays
    // balanced.
    template <typename T>
    void SetGlobal(const char* name, T* value) {
        luab::Push(h.L(), value);
        lua_setglobal(h.L(), name);
    }

    testsupport::ScriptHarness h;
};

}  // namespace

TEST_F(BezierExtTest, ScriptsEvaluateTheCurveThroughTheSetPoints) {
    auto* curve = eng::GameObject::Create("Curve")->AddComponent<BezierExt>();  // wakes with no points
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "points is Null"), 1);
    curve->from = Point("From", {0, 0, 4});
    curve->to = Point("To", {20, 0, 4});
    curve->points = {Point("Mid", {10, 10, 4}), nullptr};  // one set entry, one empty
    SetGlobal("B", curve);
    SetGlobal("T", Point("Moved", {}));

    EXPECT_TRUE(h.Eval<bool>("return BezierExt.New == nil and B == B and B.type == 0 and B.PointRadius == 1 "
                             "and B.IsDrawGizmos == false"));
    // The empty entry is skipped, which leaves the quadratic (0, 0), (10, 10), (20, 0). At 0.5 the
    // weights are 1/4, 1/2, 1/4, so x = 5 + 5 = 10 and y = 5. z is 0 although the points lie at 4,
    // because type 0 ignores depth.
    EXPECT_TRUE(h.Eval<bool>("local p = B:GetPoint(0.5) return p.x == 10 and p.y == 5 and p.z == 0"));
    h.Run("B:SetTranPoint(0.5, T)");
    EXPECT_EQ(eng::GameObject::Find("Moved")->GetTransform()->Position(), base::Vector3(10, 5, 0));
    // Lua tables count from 1: p[2] is the middle point and p[3] the end.
    EXPECT_TRUE(h.Eval<bool>("local p = B:GetPoints() return #p == 3 and p[2].y == 10 and p[3].x == 20"));
    // GetMidPoint counts from 0 and does not skip: index 1 is the empty entry, 2 and -1 lie
    // outside the list, and all three give nil.
    EXPECT_TRUE(h.Eval<bool>("return B:GetMidPoint(0).name == 'Mid' and B:GetMidPoint(1) == nil and "
                             "B:GetMidPoint(2) == nil and B:GetMidPoint(-1) == nil"));
    // In space the depth counts.
    h.Run("B.type = 1");
    EXPECT_EQ(curve->type, BezierType::Bezier3D);
    EXPECT_TRUE(h.Eval<bool>("return B:GetPoint(1).z == 4"));
    h.Run("B:Awake()");
    // What the editor alone reads stays out of reach.
    EXPECT_TRUE(h.Eval<bool>("return B._segmentNum == nil and BezierExt.GetPointThrowing == nil"));
}

TEST_F(BezierExtTest, ErrorsAreScriptErrorsForScriptsAndLoggedFromCpp) {
    auto* curve = eng::GameObject::Create("Curve")->AddComponent<BezierExt>();
    SetGlobal("B", curve);
    EXPECT_NE(h.ErrorOf("B:Awake()").find("points is Null"), std::string::npos);
    EXPECT_NE(h.ErrorOf("B:GetPoint(0.5)").find("from or to is Null"), std::string::npos);
    EXPECT_NE(h.ErrorOf("B:GetPoints()").find("from or to is Null"), std::string::npos);
    curve->from = Point("From", {0, 0, 0});
    curve->to = Point("To", {20, 0, 0});
    curve->points = {nullptr};
    // With the null entry skipped only from and to remain, two points where three are needed.
    EXPECT_NE(h.ErrorOf("B:GetPoint(0.5)").find("points count less 3"), std::string::npos);
    EXPECT_NE(h.ErrorOf("B:SetTranPoint(0.5, B.from)").find("points count less 3"), std::string::npos);

    // Drops the errors logged so far, so that the counts below cover the direct C++ calls alone.
    h.Logs().Clear();
    EXPECT_EQ(curve->GetPoint(0.5f), base::Vector3());
    curve->SetTranPoint(0.5f, curve->from.Get());
    EXPECT_EQ(curve->from->Position(), base::Vector3());
    // The end points are checked before the count: GetPoints now reports the missing end, although
    // the points are still too few as well.
    curve->to = nullptr;
    EXPECT_TRUE(curve->GetPoints().empty());
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "points count less 3"), 2);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "from or to is Null"), 1);
}
