/*
 * Holds the logger's settings: an atomic level that decides which calls pass, and one replaceable
 * format string for each kind of line. The level is read without a lock, while the strings go
 * through Read and Write, which share a mutex. Both can therefore change while other threads are
 * logging.
 */
#pragma once
#include <atomic>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/net/ILogger.h"

namespace Networks {

// The network layer's log sink: its lines go to the framework log, filtered by a level.
// Called from any thread; never throws.
class GFBestHttpLogger final : public pnet::ILogger {
public:
    // The numbers matter, since Passes compares them. None is above every severity that the log
    // methods test, so it silences them all.
    enum class Loglevels { All = 0, Information = 1, Warning = 2, Error = 3, Exception = 4, None = 5 };

    // Warning in a debug build, Error otherwise.
    static constexpr Loglevels DefaultLevel() {
#ifdef NDEBUG
        return Loglevels::Error;
#else
        return Loglevels::Warning;
#endif
    }

    Loglevels Level() const { return m_Level; }
    void SetLevel(Loglevels level) { m_Level = level; }
    // The getters return copies, so a line being formatted keeps its text when a setter runs
    // meanwhile.
    std::string FormatVerbose() const { return Read(m_FormatVerbose); }
    std::string FormatInfo() const { return Read(m_FormatInfo); }
    std::string FormatWarn() const { return Read(m_FormatWarn); }
    std::string FormatErr() const { return Read(m_FormatErr); }
    std::string FormatEx() const { return Read(m_FormatEx); }
    void SetFormatVerbose(std::string format) { Write(m_FormatVerbose, std::move(format)); }
    void SetFormatInfo(std::string format) { Write(m_FormatInfo, std::move(format)); }
    void SetFormatWarn(std::string format) { Write(m_FormatWarn, std::move(format)); }
    void SetFormatErr(std::string format) { Write(m_FormatErr, std::move(format)); }
    void SetFormatEx(std::string format) { Write(m_FormatEx, std::move(format)); }

    void Verbose(std::string_view division, std::string_view verb) noexcept override;
    void Information(std::string_view division, std::string_view info) noexcept override;
    void Warning(std::string_view division, std::string_view warn) noexcept override;
    void Error(std::string_view division, std::string_view err) noexcept override;
    void Exception(std::string_view division, std::string_view msg, const std::exception* ex) noexcept override;

private:
    std::string Read(const std::string& field) const;
    void Write(std::string& field, std::string value);
    // The level is the lowest severity let through: at Warning (2), Error (3) passes because 2 <=
    // 3, and Information (1) does not.
    bool Passes(Loglevels level) const { return static_cast<int>(m_Level.load()) <= static_cast<int>(level); }

    std::atomic<Loglevels> m_Level{DefaultLevel()};
    // Guards the five format strings; mutable because the const Read locks it too.
    mutable std::mutex m_Mutex;
    std::string m_FormatVerbose = "[{0}] D [{1}]: {2}";
    std::string m_FormatInfo = "[{0}] I [{1}]: {2}";
    std::string m_FormatWarn = "[{0}] W [{1}]: {2}";
    std::string m_FormatErr = "[{0}] Err [{1}]: {2}";
    // {3} takes the numbered exception chain and {4} the stack trace text.
    std::string m_FormatEx = "[{0}] Ex [{1}]: {2} - Message: {3}  StackTrace: {4}";
};

}  // namespace Networks
