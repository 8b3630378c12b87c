#pragma once
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"

namespace eng {

class RectTransform;
class Transform;

// Screen-space tests on RectTransforms. Root canvases are screen overlays, so the screen
// point (x, y) is the world point (x, y, 0) seen along +Z.
class RectMath {
public:
    // Whether the ray through the screen point meets the rectangle (edges: min inclusive,
    // max exclusive). False when the rectangle is seen edge-on.
    static bool ContainsScreenPoint(const RectTransform& rect, base::Vector2 screenPoint);
    // The screen point on the rectangle's plane, in its local space; false when edge-on.
    static bool ScreenPointToLocal(const RectTransform& rect, base::Vector2 screenPoint, base::Vector2& local);
    // Bounds of child and every active RectTransform below it, in root's local space.
    static base::Rect RelativeBounds(const Transform& root, const RectTransform& child);
};

}  // namespace eng
