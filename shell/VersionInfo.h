#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// The version description at the hot-update base.
struct VersionInfo {
    std::string StoreUrl;
    std::string LatestGameVersion;
    int32_t InternalGameVersion = 0;
    int32_t InternalResourceVersion = 0;
    int32_t VersionListLength = 0;
    int32_t VersionListHashCode = 0;
    int32_t VersionListZipLength = 0;
    int32_t VersionListZipHashCode = 0;

    JSON_RECORD(StoreUrl, LatestGameVersion, InternalGameVersion, InternalResourceVersion, VersionListLength,
                VersionListHashCode, VersionListZipLength, VersionListZipHashCode)
};

}  // namespace GameMain::Runtime
