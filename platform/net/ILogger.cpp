/*
 * Passes log lines from any thread to one process-wide sink held under a mutex. The free Log
 * functions go through Safely, which fetches the sink with Current and shields the caller from its
 * exceptions, while SetLogger may swap the sink at any time.
 */
#include "platform/net/ILogger.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace pnet {
namespace {

class StderrLogger final : public ILogger {
public:
    void Verbose(std::string_view, std::string_view) override {}
    void Information(std::string_view, std::string_view) override {}
    void Warning(std::string_view, std::string_view) override {}
    void Error(std::string_view division, std::string_view text) override { Write("Error", division, text); }
    void Exception(std::string_view division, std::string_view text, const std::exception* ex) override {
        std::string line(text);
        if (ex) line += std::string(" - ") + ex->what();
        Write("Exception", division, line);
    }

private:
    static void Write(const char* level, std::string_view division, std::string_view text) {
        // The views need not be zero-terminated, so each is printed with its length as the
        // precision.
        std::fprintf(stderr, "[net %s] %.*s: %.*s\n", level, static_cast<int>(division.size()), division.data(),
                     static_cast<int>(text.size()), text.data());
    }
};

std::mutex g_Mutex;
std::shared_ptr<ILogger> g_Logger;

std::shared_ptr<ILogger> Current() {
    std::lock_guard lock(g_Mutex);
    // Made on first use and again after SetLogger(null), so the result is never null.
    if (!g_Logger) g_Logger = std::make_shared<StderrLogger>();
    // The copy keeps the sink alive through the caller's call even if SetLogger replaces it
    // meanwhile.
    return g_Logger;
}

template <typename Call>
void Safely(Call call) noexcept {
    try {
        // The mutex is already released here, so a sink may log or call SetLogger itself without
        // deadlock.
        call(*Current());
    } catch (const std::exception&) {
        // A failing sink must not break a connection.
    }
}

}  // namespace

void SetLogger(std::shared_ptr<ILogger> logger) {
    std::lock_guard lock(g_Mutex);
    g_Logger = std::move(logger);
}

void LogVerbose(std::string_view division, std::string_view text) noexcept {
    Safely([&](ILogger& l) { l.Verbose(division, text); });
}
void LogInformation(std::string_view division, std::string_view text) noexcept {
    Safely([&](ILogger& l) { l.Information(division, text); });
}
void LogWarning(std::string_view division, std::string_view text) noexcept {
    Safely([&](ILogger& l) { l.Warning(division, text); });
}
void LogError(std::string_view division, std::string_view text) noexcept {
    Safely([&](ILogger& l) { l.Error(division, text); });
}

void LogException(std::string_view division, std::string_view text, const std::exception* ex) noexcept {
    Safely([&](ILogger& l) { l.Exception(division, text, ex); });
}

}  // namespace pnet
