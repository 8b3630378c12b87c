/*
 * Holds one process-wide set of clocks that BeginFrame moves once per call and the getters merely
 * read, so between two calls all readers see the same time.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "platform/base/Format.h"
#include "platform/engine/EngineLog.h"

namespace eng {

namespace {
struct Clocks {
    int64_t gameDelta = 0;
    int64_t realDelta = 0;
    int64_t gameTime = 0;
    int64_t realTime = 0;
    int64_t frame = 0;
    double scale = 1.0;
};
Clocks g_Clocks;
}  // namespace

int64_t Time::GameDelta() { return g_Clocks.gameDelta; }
int64_t Time::RealDelta() { return g_Clocks.realDelta; }
int64_t Time::GameTime() { return g_Clocks.gameTime; }
int64_t Time::RealTime() { return g_Clocks.realTime; }
int64_t Time::Frame() { return g_Clocks.frame; }
double Time::Scale() { return g_Clocks.scale; }

void Time::SetScale(double scale) {
    // Negated so that NaN, for which every comparison is false, is refused as well.
    if (!(scale >= 0) || std::isinf(scale)) {
        EngineLog::Error(base::Format("Time scale {0} refused; it must be >= 0", scale));
        return;
    }
    g_Clocks.scale = scale;
}

int64_t Time::FromSeconds(double seconds) {
    if (!(seconds > 0)) return 0;
    // 9.2e9 s is 9.2e18 ns, just under the int64 limit of about 9.22e18; a larger product could
    // not be rounded into the type.
    if (seconds > 9.2e9) return INT64_MAX;  // beyond the clock's range
    return std::llround(seconds * 1e9);
}

void Time::Reset() { g_Clocks = Clocks{}; }

void Time::BeginFrame(int64_t realDelta) {
    g_Clocks.frame += 1;
    g_Clocks.realDelta = realDelta;
    // A scale set during a frame first counts here, in the next one.
    g_Clocks.gameDelta = std::llround(static_cast<double>(realDelta) * g_Clocks.scale);
    g_Clocks.realTime += realDelta;
    g_Clocks.gameTime += g_Clocks.gameDelta;
}

}  // namespace eng
