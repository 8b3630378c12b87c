/*
 * Filters a line by level under the mutex, then hands it to a snapshot of the registered sinks
 * and, if echo is on, to stderr. The setters and sink registration take the same mutex, so they
 * may run on other threads meanwhile.
 */
#include "platform/base/LogChannel.h"

#include <cstdio>

namespace base {

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Fatal: return "Fatal";
    case LogLevel::Exception: return "Exception";
    }
    // Reached for a value outside the enumerators.
    return "?";
}

LogChannel::LogChannel(std::string name) : m_Name(std::move(name)) {}

void LogChannel::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    std::vector<Entry> sinks;
    bool echo;
    {
        std::lock_guard lock(m_Mutex);
        // Compares by declaration order in LogLevel, so Exception ranks highest.
        if (level < m_MinLevel) return;
        // Because this is a copy, a sink removed by another thread meanwhile may still receive
        // this line.
        sinks = m_Sinks;
        echo = m_Echo;
    }
    // Sinks run outside the lock so that a sink may log again.
    for (auto& entry : sinks) entry.sink(level, line);
    if (echo) {
        std::string out = "[" + m_Name + "] " + std::string(LevelName(level)) + ": " + line + "\n";
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
}

int LogChannel::AddSink(Sink sink) {
    std::lock_guard lock(m_Mutex);
    // Ids count up, so a removed sink's id is not handed to the next one.
    int id = m_NextId++;
    m_Sinks.push_back({id, std::move(sink)});
    return id;
}

void LogChannel::RemoveSink(int id) {
    std::lock_guard lock(m_Mutex);
    std::erase_if(m_Sinks, [id](const Entry& e) { return e.id == id; });
}

void LogChannel::SetEcho(bool echo) {
    std::lock_guard lock(m_Mutex);
    m_Echo = echo;
}

void LogChannel::SetMinLevel(LogLevel level) {
    std::lock_guard lock(m_Mutex);
    m_MinLevel = level;
}

}  // namespace base
