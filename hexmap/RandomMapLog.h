#pragma once
#include <functional>
#include <string>

#include "platform/base/LogChannel.h"

namespace GameMain::Runtime {

// Where the map writes its log lines; wired to the framework log by the scene side.
using RandomMapLog = std::function<void(base::LogLevel, const std::string&)>;

}  // namespace GameMain::Runtime
