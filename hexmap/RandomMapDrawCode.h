#pragma once
#include <cstdint>
#include <vector>

#include "hexmap/RandomMapDrawCodeMode.h"

namespace GameMain::Runtime {

// The codes sharing one (pass, layer, layerIndex), in the order they appear.
struct RandomMapDrawCode {
    int32_t pass = 0;
    int32_t layer = 0;
    int32_t layerIndex = 0;
    std::vector<RandomMapDrawCodeMode> modeList;
};

}  // namespace GameMain::Runtime
