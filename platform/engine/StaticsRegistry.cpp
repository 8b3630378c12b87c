#include "platform/engine/StaticsRegistry.h"

#include <vector>

namespace eng {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticsRegistry::Add(std::function<void()> reset) {
    if (reset) Resets().push_back(std::move(reset));
    return true;
}

void StaticsRegistry::ResetAll() {
    // A reset may register another; index so that the vector may grow.
    for (size_t i = 0; i < Resets().size(); ++i) {
        std::function<void()> reset = Resets()[i];
        reset();
    }
}

}  // namespace eng
