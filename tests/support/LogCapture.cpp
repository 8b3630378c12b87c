/*
 * Collects a channel's log lines through a sink that lives as long as the object. The sink and the
 * readers share one mutex, because lines may arrive from other threads.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture(base::LogChannel& channel, bool echo) : m_Channel(channel), m_Echo(echo) {
    // The sink holds this, so the destructor has to remove it before the members go.
    m_Sink = m_Channel.AddSink([this](base::LogLevel level, const std::string& text) {
        std::lock_guard lock(m_Mutex);
        m_Lines.push_back({level, text});
    });
    if (!m_Echo) m_Channel.SetEcho(false);
}

LogCapture::~LogCapture() {
    m_Channel.RemoveSink(m_Sink);
    if (!m_Echo) m_Channel.SetEcho(true);
}

std::vector<LogCapture::Line> LogCapture::All() const {
    std::lock_guard lock(m_Mutex);
    // A copy, so the caller can walk it while new lines arrive.
    return m_Lines;
}

std::vector<std::string> LogCapture::Lines(base::LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const Line& l : m_Lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const Line& l : m_Lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(base::LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_Mutex);
    int n = 0;
    for (const Line& l : m_Lines)
        if (l.level == level && l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

}  // namespace testsupport
