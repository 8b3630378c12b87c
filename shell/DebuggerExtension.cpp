/*
 * Forwards text to the framework log at debug, warning or error level; LogColor first wraps it in
 * rich-text colour tags chosen by number.
 */
#include "shell/DebuggerExtension.h"

#include <string>

#include "platform/framework/Log.h"

namespace GameMain::Runtime {

void DebuggerExtension::Log(std::string_view text) { fw::Log::Debug(text); }

void DebuggerExtension::LogWarning(std::string_view text) { fw::Log::Warning(text); }

void DebuggerExtension::LogError(std::string_view text) { fw::Log::Error(text); }

void DebuggerExtension::LogColor(std::string_view text, int color) {
    if (color == 1)
        fw::Log::Debug("<color=#00ff00>" + std::string(text) + "</color>");
    else if (color == 2)
        fw::Log::Debug("<color=#ff0000ff>" + std::string(text) + "</color>");
}

}  // namespace GameMain::Runtime
