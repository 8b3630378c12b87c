/*
 * Shapes linear progress with one polynomial per ease number; q, the progress still to go, mirrors
 * the in-curves into out-curves.
 */
#include "platform/tween/Eases.h"

namespace tw {

float Eases::Apply(int kind, float p) {
    float q = 1 - p;
    switch (kind) {
        case 2: return 1 - q * q;
        case 3: return p * p;
        case 4: return p < 0.5f ? 2 * p * p : 1 - 2 * q * q;
        case 5: return p * p * p;
        case 6: return 1 - q * q * q;
        case 7: return p < 0.5f ? 4 * p * p * p : 1 - 4 * q * q * q;
        default: return p;
    }
}

}  // namespace tw
