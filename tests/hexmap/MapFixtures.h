#pragma once
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "hexmap/RandomMapConfig.h"
#include "platform/base/IRandomSource.h"

namespace hexmap_test {

// Hands out scripted values and records each requested range; a >= b gives a without
// consuming, like the engine's generator. Runs dry to the lower bound, and a scripted value
// outside [a, b) also gives a, so that a wrong script never indexes out of range.
class ScriptedRandom final : public base::IRandomSource {
public:
    explicit ScriptedRandom(std::vector<int> values = {}) : m_Values(values.begin(), values.end()) {}
    int Range(int a, int b) override {
        calls.emplace_back(a, b);
        if (a >= b) return a;
        if (m_Values.empty()) return a;
        int v = m_Values.front();
        m_Values.pop_front();
        return v >= a && v < b ? v : a;
    }
    std::vector<std::pair<int, int>> calls;

private:
    std::deque<int> m_Values;
};

// The configuration the invariant runs, the golden corpus and the benchmark use.
inline GameMain::Runtime::RandomMapConfig::Table StandardTable() {
    return {
        {"MapSize", "[4,4]"},
        {"Boss", "[9001,9002]"},
        {"jingying", "[8001,8002,8003,8004]"},
        {"jjRandom", "[1,3]"},
        {"guai", "[7001,7002,7003,7004,7005,7006,7007,7008,7009,7010]"},
        {"evens", "[6001,6002,6003,6004,6005]"},
        {"evenRandom", "[1,3]"},
        {"CardsGroup", "[5001,5002]"},
        {"treaId", "3001"},
        {"speId", "4001"},
        {"CanmoveId", "[100020001,110020002,110120003,120020004,121050005,130020006,130120007]"},
        {"NomoveId", "[200020011,210020012,211050013,220020014,230030015,230120016,211550017,221340018,231450019]"},
    };
}

inline GameMain::Runtime::RandomMapConfig StandardConfig() {
    std::string error;
    return *GameMain::Runtime::RandomMapConfig::LoadConfig(StandardTable(), {}, &error);
}

}  // namespace hexmap_test
