#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// One level set for both logs: the framework log uses Debug..Fatal, the engine log
// Info, Warning, Error and Exception.
enum class LogLevel { Debug, Info, Warning, Error, Fatal, Exception };

std::string_view LevelName(LogLevel level);

// A thread-safe log with sinks. Without sinks that swallow, lines go to stderr.
class LogChannel {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    explicit LogChannel(std::string name);

    void Write(LogLevel level, std::string_view text);
    int AddSink(Sink sink);
    void RemoveSink(int id);
    void SetEcho(bool echo);
    void SetMinLevel(LogLevel level);
    const std::string& Name() const { return m_Name; }

private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::string m_Name;
    std::mutex m_Mutex;
    std::vector<Entry> m_Sinks;
    int m_NextId = 1;
    bool m_Echo = true;
    LogLevel m_MinLevel = LogLevel::Debug;
};

}  // namespace base
