#pragma once

namespace tw {

// The ease numbers of Tween::Ease: 0 (unset) and 1 linear, 2 out-quad, 3 in-quad,
// 4 in-out-quad, 5 in-cubic, 6 out-cubic, 7 in-out-cubic.
class Eases {
public:
    static bool IsKnown(int kind) { return kind >= 0 && kind <= 7; }
    // Progress p in [0, 1] eased; 0 and 1 map to themselves exactly. Unknown kinds are linear.
    static float Apply(int kind, float p);
};

}  // namespace tw
