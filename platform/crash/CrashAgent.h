#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crash {

// The crash-reporting agent. Once enabled, an uncaught exception (std::terminate) or a
// fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) writes <folder>/crash/last.txt
// with the application id, the reason and a backtrace, then the process dies the way it
// would have without the agent. Nothing is written while the process runs or exits
// normally. Main thread only, except for the handlers themselves.
class CrashAgent {
public:
    // In debug mode a report is also written to stderr.
    static void SetDebugMode(bool on);
    // The persistent folder that holds the "crash" folder; set by the platform before
    // start, so it is not one of the recorded calls.
    static void SetReportFolder(const std::filesystem::path& folder);
    // Accepts exactly 10 lowercase hex digits; otherwise logs to stderr and returns false.
    static bool Init(std::string_view appId);
    // Installs the terminate and signal handlers. Refused (false, logged) before a
    // successful Init. Without a report folder the report goes to stderr only.
    static bool EnableExceptionHandler();

    // The calls made so far, e.g. "SetDebugMode(true)", "Init(0123456789)", "EnableExceptionHandler".
    static std::vector<std::string> Calls();
    static bool DebugMode();
    static const std::string& AppId();
    // Restores the previous handlers and forgets all state.
    static void ResetForTests();

    static bool IsValidAppId(std::string_view appId);
};

}  // namespace crash
