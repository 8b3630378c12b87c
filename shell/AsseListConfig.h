#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/Json.h"

namespace GameMain::Runtime {

// The script asset list: the asset paths of every script to load, without ".bytes".
struct AsseListConfig {
    std::optional<std::vector<std::string>> list;

    JSON_RECORD(list)
};

}  // namespace GameMain::Runtime
