/*
 * Evaluates card paths for 2D and 3D points through shared templates. Bezier picks the formula by
 * the number of points, while the CalculateCubicBezierPoint overloads go straight to one.
 */
#include "cards/CubicBezierUtils.h"

#include "cards/BezierCurve.h"

namespace GameMain::Runtime {

namespace {
// The weights add up to 1: at t = 0.25 they are 0.5625, 0.375 and 0.0625. t is not clamped, so
// values outside 0..1 run past the end points.
template <typename P>
P Quadratic(float t, P p0, P p1, P p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

// At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
template <typename P>
P Cubic(float t, P p0, P p1, P p2, P p3) {
    float u = 1 - t;
    float uu = u * u;
    float tt = t * t;
    return p0 * (uu * u) + p1 * (3 * uu * t) + p2 * (3 * u * tt) + p3 * (tt * t);
}

// The size is tested before indexing; an empty list falls through to BezierCurve.
template <typename P>
P OnPath(const std::vector<P>& points, float t) {
    if (points.size() == 3) return Quadratic(t, points[0], points[1], points[2]);
    if (points.size() == 4) return Cubic(t, points[0], points[1], points[2], points[3]);
    return BezierCurve<P>::Evaluate(points, t);
}
}  // namespace

base::Vector3 CubicBezierUtils::Bezier(const std::vector<base::Vector3>& points, float t) { return OnPath(points, t); }
base::Vector2 CubicBezierUtils::Bezier(const std::vector<base::Vector2>& points, float t) { return OnPath(points, t); }

// With three points this is the quadratic curve, despite the name.
base::Vector3 CubicBezierUtils::CalculateCubicBezierPoint(float t, base::Vector3 p0, base::Vector3 p1,
                                                          base::Vector3 p2) {
    return Quadratic(t, p0, p1, p2);
}
base::Vector2 CubicBezierUtils::CalculateCubicBezierPoint(float t, base::Vector2 p0, base::Vector2 p1,
                                                          base::Vector2 p2) {
    return Quadratic(t, p0, p1, p2);
}
base::Vector3 CubicBezierUtils::CalculateCubicBezierPoint(float t, base::Vector3 p0, base::Vector3 p1,
                                                          base::Vector3 p2, base::Vector3 p3) {
    return Cubic(t, p0, p1, p2, p3);
}
base::Vector2 CubicBezierUtils::CalculateCubicBezierPoint(float t, base::Vector2 p0, base::Vector2 p1,
                                                          base::Vector2 p2, base::Vector2 p3) {
    return Cubic(t, p0, p1, p2, p3);
}

}  // namespace GameMain::Runtime
