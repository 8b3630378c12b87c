#pragma once
#include <vector>

#include "hexmap/RandomMapEnums.h"

namespace GameMain::Runtime {

// A small shape of blocked cells; its first cell is the anchor that a shape code dresses.
struct RandomMapBanBlockTogather {
    TogatherType type = TogatherType::TRIANGLE1;
    std::vector<int> list;
};

}  // namespace GameMain::Runtime
