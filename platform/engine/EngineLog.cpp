/*
 * Sends the engine's log lines to one shared channel. It is built on the first call, so code that
 * logs during static initialisation already finds it constructed.
 */
#include "platform/engine/EngineLog.h"

#include "platform/base/LogChannel.h"

namespace eng {

base::LogChannel& EngineLog::Channel() {
    static base::LogChannel channel("Engine");
    return channel;
}

void EngineLog::Info(std::string_view text) { Channel().Write(base::LogLevel::Info, text); }
void EngineLog::Warning(std::string_view text) { Channel().Write(base::LogLevel::Warning, text); }
void EngineLog::Error(std::string_view text) { Channel().Write(base::LogLevel::Error, text); }
void EngineLog::Exception(std::string_view text) { Channel().Write(base::LogLevel::Exception, text); }

}  // namespace eng
