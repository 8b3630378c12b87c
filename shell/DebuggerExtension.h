#pragma once
#include <string_view>

namespace GameMain::Runtime {

// The system's logging facade over the framework log.
class DebuggerExtension {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // Colour 1 wraps the text in green, 2 in red, both at debug level; other colours log nothing.
    static void LogColor(std::string_view text, int color);
};

}  // namespace GameMain::Runtime
