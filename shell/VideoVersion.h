#pragma once
#include <cstdint>
#include <string>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// One entry of the video list: the file name with its extension, its MD5 and size.
struct VideoVersion {
    std::string name;
    std::string md5;
    int64_t size = 0;

    JSON_RECORD(name, md5, size)
};

}  // namespace GameMain::Runtime
