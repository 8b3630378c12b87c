#pragma once
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace GameMain::Runtime {

// The points of the card paths. 3 points are the quadratic curve, 4 the cubic one, in their
// closed forms; any other count is the Bezier curve of that degree (1 point is that point,
// 2 a straight line), and no point at all gives the zero vector.
class CubicBezierUtils {
public:
    static base::Vector3 Bezier(const std::vector<base::Vector3>& points, float t);
    static base::Vector2 Bezier(const std::vector<base::Vector2>& points, float t);

    // Quadratic: (1-t)^2 P0 + 2(1-t)t P1 + t^2 P2.
    static base::Vector3 CalculateCubicBezierPoint(float t, base::Vector3 p0, base::Vector3 p1, base::Vector3 p2);
    static base::Vector2 CalculateCubicBezierPoint(float t, base::Vector2 p0, base::Vector2 p1, base::Vector2 p2);
    // Cubic: (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3.
    static base::Vector3 CalculateCubicBezierPoint(float t, base::Vector3 p0, base::Vector3 p1, base::Vector3 p2,
                                                   base::Vector3 p3);
    static base::Vector2 CalculateCubicBezierPoint(float t, base::Vector2 p0, base::Vector2 p1, base::Vector2 p2,
                                                   base::Vector2 p3);
};

}  // namespace GameMain::Runtime
