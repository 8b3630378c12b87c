#pragma once
#include <string>

namespace luab {

// Outcome of a protected call. `ran` is false when there was nothing to call (a missing
// method, a value that is not a table); such a call counts as ok.
struct CallResult {
    bool ran = false;
    bool ok = true;
    std::string message;
    std::string traceback;
};

}  // namespace luab
