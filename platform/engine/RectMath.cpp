/*
 * Maps screen points onto a rectangle's plane and gathers the bounds of a subtree.
 * ContainsScreenPoint builds on ScreenPointToLocal, while RelativeBounds works alone from world
 * corners. No result is kept here, so each call reads the transforms as they stand.
 */
#include "platform/engine/RectMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace eng {

using base::Vector2;
using base::Vector3;

bool RectMath::ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    // Intersect the line (x, y, z) for all z with the rectangle's plane.
    Vector3 normal = rect.Forward();
    // Close to edge-on, the division by normal.z below would blow up; local is left unwritten.
    if (std::fabs(normal.z) < 1e-6f) return false;
    Vector3 origin = rect.Position();
    Vector3 start{screenPoint.x, screenPoint.y, 0};
    // Solves Dot(origin - (x, y, t), normal) = 0 for t: a plane facing +Z at z = 5 gives t = 5.
    float t = Vector3::Dot(origin - start, normal) / normal.z;
    Vector3 hit{screenPoint.x, screenPoint.y, t};
    local = rect.InverseTransformPoint(hit).XY();
    return true;
}

bool RectMath::ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocal(rect, screenPoint, local) && rect.Rect().Contains(local);
}

base::Rect RectMath::RelativeBounds(const Transform& root, const RectTransform& child) {
    float inf = std::numeric_limits<float>::infinity();
    Vector2 lo{inf, inf}, hi{-inf, -inf};
    for (RectTransform* rt : child.GetGameObject()->FindAllInChildren<RectTransform>()) {
        for (const Vector3& corner : rt->WorldCorners()) {
            Vector3 p = root.InverseTransformPoint(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // The limits start inverted and stay so when no rectangle was found.
    if (lo.x > hi.x) return {};
    return base::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace eng
