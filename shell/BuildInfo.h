#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// The build data shipped with the application.
struct BuildInfo {
    std::string GameVersion;
    int32_t InternalGameVersion = 0;
    // Address of the bridge description.
    std::string Bridge;

    JSON_RECORD(GameVersion, InternalGameVersion, Bridge)
};

}  // namespace GameMain::Runtime
