#pragma once
#include <cstdint>
#include <optional>

namespace base {

// 100 ns ticks since 0001-01-01 00:00 on the local wall clock (the framework's DateTime.Now.Ticks).
std::int64_t LocalTicks();
// Tests pin the clock: while an override is set LocalTicks returns it; nullopt restores
// the real clock.
void SetLocalTicksOverride(std::optional<std::int64_t> ticks);

}  // namespace base
