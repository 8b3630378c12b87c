#pragma once
#include <string_view>

namespace base {
class LogChannel;
}

namespace eng {

// The engine's log channel "Engine": Info, Warning, Error and Exception.
class EngineLog {
public:
    static base::LogChannel& Channel();
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
};

}  // namespace eng
