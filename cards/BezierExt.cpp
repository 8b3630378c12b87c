#include "cards/BezierExt.h"

#include <optional>

#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

namespace {
// Runs the throwing form; a refusal is logged and gives fallback.
template <typename F, typename R>
R Logged(const eng::GameObject* owner, F&& fn, R fallback) {
    try {
        return fn();
    } catch (const eng::GameError& e) {
        fw::Log::Error("BezierExt '{0}': {1}", owner ? owner->Path() : std::string("?"), e.what());
        return fallback;
    }
}
}  // namespace

void BezierExt::Awake() {
    Logged(GetGameObject(), [this] { CheckPointsThrowing(); return true; }, false);
}

void BezierExt::CheckPointsThrowing() const {
    if (points.empty()) throw eng::GameError("points is Null");
}

std::vector<base::Vector3> BezierExt::GetPointsThrowing() const {
    if (!from || !to) throw eng::GameError("from or to is Null");
    std::vector<base::Vector3> out;
    out.reserve(points.size() + 2);
    out.push_back(from->Position());
    for (const eng::Ref<eng::Transform>& p : points)
        if (p) out.push_back(p->Position());
    out.push_back(to->Position());
    return out;
}

void BezierExt::CollectPoints() {
    if (!from || !to) throw eng::GameError("from or to is Null");
    points2D.clear();
    points3D.clear();
    auto add = [this](base::Vector3 p) {
        if (type == BezierType::Bezier3D) points3D.push_back(p);
        else points2D.push_back(p.XY());
    };
    add(from->Position());
    for (const eng::Ref<eng::Transform>& p : points)
        if (p) add(p->Position());
    add(to->Position());
}

base::Vector3 BezierExt::GetPointThrowing(float t) {
    CollectPoints();
    if (type == BezierType::Bezier3D) {
        bezier3D.SetPoints(points3D);
        return bezier3D.GetPoint(t);
    }
    bezier2D.SetPoints(points2D);
    return base::Vector3(bezier2D.GetPoint(t));
}

base::Vector3 BezierExt::GetPoint(float t) {
    return Logged(GetGameObject(), [&] { return GetPointThrowing(t); }, base::Vector3());
}

void BezierExt::SetTranPoint(float t, eng::Transform* target) {
    std::optional<base::Vector3> at = Logged(
        GetGameObject(), [&] { return std::optional<base::Vector3>(GetPointThrowing(t)); }, std::optional<base::Vector3>());
    if (at && target) target->SetPosition(*at);
}

eng::Transform* BezierExt::GetMidPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
    return points[static_cast<size_t>(index)].Get();
}

std::vector<base::Vector3> BezierExt::GetPoints() {
    return Logged(GetGameObject(), [this] { return GetPointsThrowing(); }, std::vector<base::Vector3>());
}

}  // namespace GameMain::Runtime
