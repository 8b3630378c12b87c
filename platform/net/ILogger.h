#pragma once
#include <exception>
#include <memory>
#include <string_view>

namespace pnet {

// Log sink of the network layer. Called from network threads as well as the main thread.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Verbose(std::string_view division, std::string_view text) = 0;
    virtual void Information(std::string_view division, std::string_view text) = 0;
    virtual void Warning(std::string_view division, std::string_view text) = 0;
    virtual void Error(std::string_view division, std::string_view text) = 0;
    // `ex` may be null.
    virtual void Exception(std::string_view division, std::string_view text, const std::exception* ex) = 0;
};

// Replaces the sink; null restores the default (errors and exceptions to stderr). Any thread.
void SetLogger(std::shared_ptr<ILogger> logger);

// Used by the layer itself: never throws, whatever the sink does.
void LogVerbose(std::string_view division, std::string_view text) noexcept;
void LogInformation(std::string_view division, std::string_view text) noexcept;
void LogWarning(std::string_view division, std::string_view text) noexcept;
void LogError(std::string_view division, std::string_view text) noexcept;
void LogException(std::string_view division, std::string_view text, const std::exception* ex) noexcept;

}  // namespace pnet
