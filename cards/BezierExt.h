#pragma once
#include <string>
#include <vector>

#include "cards/BezierCurve.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace eng {
class Transform;
}

namespace GameMain::Runtime {

// Whether a BezierExt evaluates its curve in the plane (x and y) or in space.
enum class BezierType { Bezier2D = 0, Bezier3D = 1 };

// A Bezier curve whose control points are scene objects: from, the set entries of points in
// order (empty ones are skipped) and to. An empty points list counts as not set. The errors
// ("points is Null", "from or to is Null", "points count less 3") are script errors for
// scripts (the Throwing calls); from C++ they are logged and give a neutral result.
class BezierExt : public eng::ScriptComponent {
public:
    eng::Ref<eng::Transform> from;
    eng::Ref<eng::Transform> to;
    std::vector<eng::Ref<eng::Transform>> points;
    BezierType type = BezierType::Bezier2D;
    // Editor drawing, kept; nothing is drawn.
    bool IsDrawGizmos = false;
    int _segmentNum = 500;
    float PointRadius = 1;

    // The point of the curve at t (z 0 for a plane curve); the zero vector (logged) when the
    // curve can not be built.
    base::Vector3 GetPoint(float t);
    // Moves target to GetPoint(t); nothing moves (logged) when the curve can not be built.
    void SetTranPoint(float t, eng::Transform* target);
    // The entry of points at index; null for an empty entry and outside the list.
    eng::Transform* GetMidPoint(int index) const;
    // World positions of from, the set entries of points, and to; empty (logged) without
    // from or to.
    std::vector<base::Vector3> GetPoints();

    // The same for scripts: they raise eng::GameError.
    void CheckPointsThrowing() const;
    base::Vector3 GetPointThrowing(float t);
    std::vector<base::Vector3> GetPointsThrowing() const;

protected:
    // Logs "points is Null" when points is not set.
    void Awake() override;

private:
    // Fills the working list of the curve's kind with the control points.
    void CollectPoints();

    std::vector<base::Vector2> points2D;
    std::vector<base::Vector3> points3D;
    Bezier2D bezier2D;
    Bezier3D bezier3D;
};

}  // namespace GameMain::Runtime
