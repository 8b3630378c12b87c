#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameError.h"

namespace GameMain::Runtime {

// A Bezier curve of any degree over its control points, in the Bernstein form: each
// coordinate is the sum over i of C(n, i) (1 - t)^(n - i) t^i P_i, in single precision with
// the powers made by repeated multiplication. The binomial coefficients are exact (made
// once, when the points are set), so the degree is not limited to what factorials hold.
// Bezier2D and Bezier3D are the plane and space curves.
template <typename P>
class BezierCurve {
public:
    std::vector<P> points;
    P from{};  // the first control point
    P to{};    // the last
    int n = 0;  // the degree: the number of points minus 1

    BezierCurve() = default;
    // Raises "points count less 3" for fewer than 3 points.
    explicit BezierCurve(const std::vector<P>& controlPoints) { SetPoints(controlPoints); }

    // Raises "points count less 3" for fewer than 3 points and keeps the previous ones.
    // The storage is reused, so setting points of a count seen before allocates nothing.
    void SetPoints(const std::vector<P>& controlPoints) {
        if (controlPoints.size() < 3) throw eng::GameError("points count less 3");
        points = controlPoints;
        from = points.front();
        to = points.back();
        n = static_cast<int>(points.size()) - 1;
        m_Coefficients.resize(points.size());
        for (int i = 0; i <= n; ++i) m_Coefficients[static_cast<size_t>(i)] = GetKBD(i, n);
        m_Powers.resize(points.size());
    }

    // The point at t; the zero point while no points are set.
    P GetPoint(float t) const {
        P sum{};
        MemberTerms(t, [&](size_t i, float w) { sum += points[i] * w; });
        return sum;
    }
    float GetX(float t) const { return Coordinate(t, &P::x); }
    float GetY(float t) const { return Coordinate(t, &P::y); }
    float GetZ(float t) const
        requires requires(P p) { p.z; }
    {
        return Coordinate(t, &P::z);
    }

    // The point at t of the curve over any number of points (the zero point for none),
    // without keeping anything: the coefficients and powers are made for this call.
    static P Evaluate(const std::vector<P>& controlPoints, float t) {
        P sum{};
        int degree = static_cast<int>(controlPoints.size()) - 1;
        auto coefficient = [degree](size_t i) { return GetKBD(static_cast<int>(i), degree); };
        auto power = [u = 1 - t](size_t k) {
            float p = 1;
            for (size_t j = 0; j < k; ++j) p *= u;
            return p;
        };
        Terms(controlPoints.size(), t, coefficient, power, [&](size_t i, float w) { sum += controlPoints[i] * w; });
        return sum;
    }

    // The binomial coefficient n! / (i! (n - i)!), 0 outside 0 <= i <= n; computed in the
    // multiplicative form, exactly in 64-bit integers while they hold it (up to degree 62
    // at least), then in double.
    static float GetKBD(int i, int n) {
        if (i < 0 || n < 0 || i > n) return 0;
        int k = std::min(i, n - i);
        uint64_t exact = 1;
        int j = 1;
        for (; j <= k; ++j) {
            auto factor = static_cast<uint64_t>(n - k + j);
            if (exact > std::numeric_limits<uint64_t>::max() / factor) break;
            exact = exact * factor / static_cast<uint64_t>(j);  // C(n - k + j, j), a whole number
        }
        double c = static_cast<double>(exact);
        for (; j <= k; ++j) c = c * (n - k + j) / j;
        return static_cast<float>(c);
    }

private:
    // fn(i, C(n, i) (1 - t)^(n - i) t^i) for each of count points, n = count - 1, with the
    // coefficient and the power of (1 - t) given by the caller.
    template <typename C, typename U, typename F>
    static void Terms(size_t count, float t, C&& coefficient, U&& power, F&& fn) {
        float ti = 1;
        for (size_t i = 0; i < count; ++i) {
            fn(i, coefficient(i) * power(count - 1 - i) * ti);
            ti *= t;
        }
    }
    // Terms over the points set, with the kept coefficients and the powers made once.
    template <typename F>
    void MemberTerms(float t, F&& fn) const {
        if (points.empty()) return;
        float u = 1 - t;
        m_Powers[0] = 1;
        for (size_t k = 1; k < m_Powers.size(); ++k) m_Powers[k] = m_Powers[k - 1] * u;
        Terms(points.size(), t, [this](size_t i) { return m_Coefficients[i]; },
              [this](size_t k) { return m_Powers[k]; }, fn);
    }
    float Coordinate(float t, float P::*axis) const {
        float sum = 0;
        MemberTerms(t, [&](size_t i, float w) { sum += w * (points[i].*axis); });
        return sum;
    }

    std::vector<float> m_Coefficients;
    mutable std::vector<float> m_Powers;  // (1 - t)^k of the current call
};

using Bezier2D = BezierCurve<base::Vector2>;
using Bezier3D = BezierCurve<base::Vector3>;

}  // namespace GameMain::Runtime
