#pragma once
#include <string>

namespace base {

// Fixed-point text with `decimals` digits after the point (negative counts as 0, more
// than 99 as 99). Rounds half away from zero on the shortest decimal text of the value,
// so 2.675 gives "2.68" although the double is slightly below 2.675. No "-0.00": a
// value that rounds to zero prints without a sign. NaN and infinities print as ToText.
std::string FormatFixed(double value, int decimals);

}  // namespace base
