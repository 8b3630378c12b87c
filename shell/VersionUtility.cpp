#include "shell/VersionUtility.h"

namespace GameMain::Runtime {

std::string VersionUtility::GetApplicableGameVersion() { return {}; }

int32_t VersionUtility::GetInternalResourceVersion() { return 0; }

}  // namespace GameMain::Runtime
