/*
 * Spreads a seed over four state words and steps them once per 32-bit output; Range and Value
 * share that stream, so an added or reordered draw changes later results.
 */
#include "platform/engine/Random.h"

namespace eng {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(int32_t seed) {
    uint32_t z = static_cast<uint32_t>(seed);
    for (auto& s : m_State) {
        z += 0x9e3779b9u;
        uint32_t t = z;
        t = (t ^ (t >> 16)) * 0x85ebca6bu;
        t = (t ^ (t >> 13)) * 0xc2b2ae35u;
        s = t ^ (t >> 16);
    }
    // A zero state would stay zero, as the step only shifts, rotates, multiplies and xors it.
    if ((m_State[0] | m_State[1] | m_State[2] | m_State[3]) == 0) m_State[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(m_State[1] * 5, 7) * 9;
    uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = Rotl(m_State[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    // An empty range draws nothing, so the state does not advance.
    if (a >= b) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // With a = 0 and b = 10, an output of 0x80000000 picks 5.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(pick));
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

}  // namespace eng
