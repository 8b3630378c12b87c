#pragma once
#include <cstdint>

#include "platform/base/IRandomSource.h"

namespace eng {

// The engine's generator: xoshiro128** whose 128-bit state is four splitmix32 outputs of the
// seed. Fixed here so that a map is a pure function of its seed.
class Random final : public base::IRandomSource {
public:
    explicit Random(int32_t seed = 0) { InitState(seed); }

    void InitState(int32_t seed);
    uint32_t NextUInt();
    // Uniform in [a, b) by multiply-shift over the 32-bit output; a >= b gives a.
    int Range(int a, int b) override;
    // Uniform float in [0, 1).
    float Value();

private:
    uint32_t m_State[4] = {};
};

}  // namespace eng
