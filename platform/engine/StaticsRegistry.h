#pragma once
#include <functional>

namespace eng {

// Resets of class-wide state; they run when the engine is destroyed and on restart.
class StaticsRegistry {
public:
    // Returns true so that it can initialise a static: `static bool r = StaticsRegistry::Add(...)`.
    static bool Add(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace eng
