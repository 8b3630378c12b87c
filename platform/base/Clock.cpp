/*
 * Computes local wall-clock ticks from the system clock plus the zone offset, after first
 * consulting one atomic override.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace base {

namespace {
// Marks the absence of an override, so this one value cannot itself be pinned.
constexpr std::int64_t kNoOverride = INT64_MIN;
std::atomic<std::int64_t> g_Override{kNoOverride};
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
}  // namespace

std::int64_t LocalTicks() {
    std::int64_t pinned = g_Override.load();
    if (pinned != kNoOverride) return pinned;
    auto now = std::chrono::system_clock::now();
    std::int64_t unixTicks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    std::int64_t offset = 0;
    // If the conversion fails, offset stays 0 and the result is UTC.
    if (localtime_r(&secs, &local)) offset = std::int64_t(local.tm_gmtoff);
    // The offset is in seconds: 3600 adds 36,000,000,000 ticks.
    return kUnixEpochTicks + unixTicks + offset * 10'000'000LL;
}

void SetLocalTicksOverride(std::optional<std::int64_t> ticks) { g_Override.store(ticks.value_or(kNoOverride)); }

}  // namespace base
