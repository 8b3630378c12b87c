#pragma once
#include <cstdint>

namespace eng {

// The engine's clocks, in int64 nanoseconds. Real time is the sum of the real deltas
// given to Engine::Step, never the wall clock; game time is real time times the scale.
class Time {
public:
    static int64_t GameDelta();
    static int64_t RealDelta();
    static int64_t GameTime();
    static int64_t RealTime();
    static int64_t Frame();
    static double Scale();
    // Negative or NaN scales are refused (logged) and leave the scale as it was.
    static void SetScale(double scale);
    // Game time of one fixed pass (0.02 s).
    static constexpr int64_t FixedDelta() { return 20'000'000; }

    static constexpr double ToSeconds(int64_t ns) { return static_cast<double>(ns) * 1e-9; }
    // Rounded to the nearest nanosecond; NaN and negatives give 0.
    static int64_t FromSeconds(double seconds);

    // Engine side: a new run starts at frame 0 with scale 1.
    static void Reset();
    // Engine side: the Time stage of a frame.
    static void BeginFrame(int64_t realDelta);
};

}  // namespace eng
