#pragma once
#include <cstdint>

namespace GameMain::Runtime {

// One tile code: how cells are chosen and the sprite they get.
struct RandomMapDrawCodeMode {
    int32_t mode = 0;
    int32_t modeArg = 0;
    int32_t sprite = 0;
};

}  // namespace GameMain::Runtime
