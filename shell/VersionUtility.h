#pragma once
#include <cstdint>
#include <string>

namespace GameMain::Runtime {

// The resource manager's versions for scripts; blank and 0 in editor resource mode.
class VersionUtility {
public:
    static std::string GetApplicableGameVersion();
    static int32_t GetInternalResourceVersion();
};

}  // namespace GameMain::Runtime
