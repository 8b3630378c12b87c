#pragma once
#include <cstdint>
#include <string>

namespace GameMain::Runtime {

// The resource versions for scripts; blank in editor resource mode.
class VersionUtility {
public:
    static std::string GetApplicableGameVersion();
    static int32_t GetInternalResourceVersion();
};

}  // namespace GameMain::Runtime
