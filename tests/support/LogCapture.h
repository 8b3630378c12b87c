#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LogChannel.h"

namespace testsupport {

// Records the lines written to a log channel while it lives (the engine log, the
// framework log...). Thread-safe, like the channel.
class LogCapture {
public:
    // Silences the channel's stderr echo while capturing unless echo is asked for.
    explicit LogCapture(base::LogChannel& channel, bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        base::LogLevel level;
        std::string text;
    };
    std::vector<Line> All() const;
    std::vector<std::string> Lines(base::LogLevel level) const;
    // Lines (of any level) that contain text.
    int Count(std::string_view text) const;
    int Count(base::LogLevel level, std::string_view text) const;
    void Clear();

private:
    base::LogChannel& m_Channel;
    int m_Sink;
    bool m_Echo;
    mutable std::mutex m_Mutex;
    std::vector<Line> m_Lines;
};

}  // namespace testsupport
