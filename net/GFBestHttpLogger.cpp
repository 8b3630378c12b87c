/*
 * Turns the network layer's log calls into formatted lines for the framework log. A call first
 * compares its severity with the current level, so a filtered call costs no formatting. Otherwise
 * it takes a copy of its format string under the mutex and builds the text inside WriteLine, which
 * absorbs a std::exception from either the building or the writing.
 */
#include "net/GFBestHttpLogger.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/framework/Log.h"

namespace Networks {
namespace {

// C++ exceptions carry no stack trace, so that part of each line stays empty.
void AppendChain(std::string& out, const std::exception& e, int number) {
    out += base::Format("{0}: {1} {2}", number, e.what(), "");
    try {
        // Does nothing when e carries no nested exception, which ends the recursion.
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        out += "\n";
        // Each cause goes on its own line with the next number: B nested in A gives "1: A", then
        // "2: B".
        AppendChain(out, inner, number + 1);
    } catch (...) {
        // An inner exception that is not a std::exception has no text to show.
    }
}

template <typename Build>
void WriteLine(base::LogLevel level, Build build) noexcept {
    // build() runs inside the try as well, because a throw while formatting would otherwise end
    // the program at the callers' noexcept.
    try {
        fw::Log::Write(level, build());
    } catch (const std::exception&) {
        // The network layer never sees a failure of its log.
    }
}

}  // namespace

std::string GFBestHttpLogger::Read(const std::string& field) const {
    std::lock_guard lock(m_Mutex);
    return field;
}

void GFBestHttpLogger::Write(std::string& field, std::string value) {
    std::lock_guard lock(m_Mutex);
    field = std::move(value);
}

void GFBestHttpLogger::Verbose(std::string_view division, std::string_view verb) noexcept {
    if (!Passes(Loglevels::All)) return;
    WriteLine(base::LogLevel::Debug,
              [&] { return base::Format(FormatVerbose(), base::LocalTicks(), division, verb); });
}

void GFBestHttpLogger::Information(std::string_view division, std::string_view info) noexcept {
    if (!Passes(Loglevels::Information)) return;
    // Goes out at the framework's Debug level, like Verbose; only the format tells the two apart.
    WriteLine(base::LogLevel::Debug, [&] { return base::Format(FormatInfo(), base::LocalTicks(), division, info); });
}

void GFBestHttpLogger::Warning(std::string_view division, std::string_view warn) noexcept {
    if (!Passes(Loglevels::Warning)) return;
    WriteLine(base::LogLevel::Warning,
              [&] { return base::Format(FormatWarn(), base::LocalTicks(), division, warn); });
}

void GFBestHttpLogger::Error(std::string_view division, std::string_view err) noexcept {
    if (!Passes(Loglevels::Error)) return;
    WriteLine(base::LogLevel::Error, [&] { return base::Format(FormatErr(), base::LocalTicks(), division, err); });
}

void GFBestHttpLogger::Exception(std::string_view division, std::string_view msg, const std::exception* ex) noexcept {
    if (!Passes(Loglevels::Exception)) return;
    WriteLine(base::LogLevel::Error, [&] {
        // Without an exception both the message and the stack trace read "null"; with one, the
        // stack trace is empty.
        std::string chain = "null";
        if (ex) {
            chain.clear();
            AppendChain(chain, *ex, 1);
        }
        return base::Format(FormatEx(), base::LocalTicks(), division, msg, chain, ex ? "" : "null");
    });
}

}  // namespace Networks
