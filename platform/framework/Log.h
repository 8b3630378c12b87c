/*
 * Static front end that sends framework messages to one shared channel at five levels. Each level
 * has a plain overload and a formatting one, chosen by whether arguments follow the text; both end
 * in Write.
 */
#pragma once
#include <string_view>

#include "platform/base/Format.h"
#include "platform/base/LogChannel.h"

namespace fw {

// The framework log. With arguments the text is a composite format ("{0}"); without, it is
// written as it stands, braces included.
class Log {
public:
    static base::LogChannel& Channel();

    // Takes the text as final and does no formatting, so braces in it are harmless.
    static void Write(base::LogLevel level, std::string_view text) { Channel().Write(level, text); }

    // The plain overloads suit text from outside, such as a message that may itself contain "{0}".
    static void Debug(std::string_view text) { Write(base::LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(base::LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(base::LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(base::LogLevel::Error, text); }
    static void Fatal(std::string_view text) { Write(base::LogLevel::Fatal, text); }

    // Requiring a first argument A keeps a call with text alone out of this template.
    template <typename A, typename... Args>
    static void Debug(std::string_view format, const A& a, const Args&... args) {
        // The message is built before the channel sees its level, so arguments are formatted on
        // every call. The temporary string lives until Write returns.
        Write(base::LogLevel::Debug, base::Format(format, a, args...));
    }
    template <typename A, typename... Args>
    static void Info(std::string_view format, const A& a, const Args&... args) {
        Write(base::LogLevel::Info, base::Format(format, a, args...));
    }
    template <typename A, typename... Args>
    static void Warning(std::string_view format, const A& a, const Args&... args) {
        Write(base::LogLevel::Warning, base::Format(format, a, args...));
    }
    template <typename A, typename... Args>
    static void Error(std::string_view format, const A& a, const Args&... args) {
        Write(base::LogLevel::Error, base::Format(format, a, args...));
    }
    template <typename A, typename... Args>
    static void Fatal(std::string_view format, const A& a, const Args&... args) {
        Write(base::LogLevel::Fatal, base::Format(format, a, args...));
    }
};

}  // namespace fw
