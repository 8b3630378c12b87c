/*
 * Gives scripts the BezierExt component, whose curve methods run through thin lambdas or direct
 * member pointers.
 */
#include "scripting/bind/CardBindings.h"

#include "cards/BezierExt.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/lua/Convert.h"
#include "platform/lua/Registrar.h"

namespace GameMain::Runtime {

void BindBezierExt(luab::Registrar& r) {
    r.BeginClass<BezierExt, eng::ScriptComponent>("BezierExt")
        .Method("Awake", [](BezierExt& b) { b.CheckPointsThrowing(); })
        .Method("SetTranPoint",
                [](BezierExt& b, float t, eng::Transform* target) {
                    // The point is computed before the target is tested, so a call with a null
                    // target still runs GetPointThrowing, and whatever that raises leaves the
                    // lambda uncaught.
                    base::Vector3 at = b.GetPointThrowing(t);
                    // Position is the world one, set through SetPosition; a null target only skips
                    // the move.
                    if (target) target->SetPosition(at);
                })
        .Method("GetMidPoint", &BezierExt::GetMidPoint)
        .Method("GetPoints", &BezierExt::GetPointsThrowing)
        .Method("GetPoint", &BezierExt::GetPointThrowing)
        .Field("from", &BezierExt::from)
        .Field("to", &BezierExt::to)
        .Field("points", &BezierExt::points)
        .Field("type", &BezierExt::type)
        .Field("IsDrawGizmos", &BezierExt::IsDrawGizmos)
        .Field("PointRadius", &BezierExt::PointRadius)
        .EndClass();
}

}  // namespace GameMain::Runtime
