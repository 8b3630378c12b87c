/*
 * Checks which calls the logger lets through at a given level, and the exact text it writes to the
 * framework log. The fixture pins the clock and captures the log channel, so that whole lines can
 * be compared, timestamp included. Each test then drives the logger directly and reads the
 * captured lines back.
 */
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/GFBestHttpLogger.h"
#include "platform/base/Clock.h"
#include "platform/framework/Log.h"
#include "tests/support/LogCapture.h"

using Networks::GFBestHttpLogger;
using Level = GFBestHttpLogger::Loglevels;
using base::LogLevel;

namespace {

class GFBestHttpLoggerTest : public ::testing::Test {
protected:
    // The override is process-wide state, so the destructor lifts it again for the tests that
    // follow.
    GFBestHttpLoggerTest() { base::SetLocalTicksOverride(637000000000000000); }
    ~GFBestHttpLoggerTest() override { base::SetLocalTicksOverride(std::nullopt); }

    testsupport::LogCapture log{fw::Log::Channel()};
    GFBestHttpLogger logger;
};

}  // namespace

TEST_F(GFBestHttpLoggerTest, LevelFiltersEachCallIntoItsFrameworkLevel) {
    enum Call { Verbose, Information, Warning, Error, Exception };
    // Pairs each threshold with the call it still admits and the next lower call, which it must
    // drop. At Level::Warning, for instance, Warning gives one line and Information none. An empty
    // optional means that nothing is written. Verbose and Information both arrive as Debug, and a
    // null exception is spelled out as "null".
    const struct {
        Level level;
        Call call;
        std::optional<LogLevel> written;
        std::string line;
    } cases[] = {
        {Level::All, Verbose, LogLevel::Debug, "[637000000000000000] D [Ws]: text"},
        {Level::Information, Verbose, std::nullopt, ""},
        {Level::Information, Information, LogLevel::Debug, "[637000000000000000] I [Ws]: text"},
        {Level::Warning, Information, std::nullopt, ""},
        {Level::Warning, Warning, LogLevel::Warning, "[637000000000000000] W [Ws]: text"},
        {Level::Error, Warning, std::nullopt, ""},
        {Level::Error, Error, LogLevel::Error, "[637000000000000000] Err [Ws]: text"},
        {Level::Exception, Error, std::nullopt, ""},
        {Level::Exception, Exception, LogLevel::Error,
         "[637000000000000000] Ex [Ws]: text - Message: null  StackTrace: null"},
        {Level::None, Exception, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level) * 10 + c.call);
        // One fixture serves all the cases, so lines from the previous one must go first.
        log.Clear();
        logger.SetLevel(c.level);
        switch (c.call) {
            case Verbose: logger.Verbose("Ws", "text"); break;
            case Information: logger.Information("Ws", "text"); break;
            case Warning: logger.Warning("Ws", "text"); break;
            case Error: logger.Error("Ws", "text"); break;
            case Exception: logger.Exception("Ws", "text", nullptr); break;
        }
        const auto lines = log.All();
        if (!c.written) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Asserted rather than expected, because indexing lines[0] below needs an element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, *c.written);
        EXPECT_EQ(lines[0].text, c.line);
    }
}

TEST_F(GFBestHttpLoggerTest, DefaultLevelFollowsTheBuild) {
#ifdef NDEBUG
    EXPECT_EQ(logger.Level(), Level::Error);
    logger.Warning("Http", "quiet");
    logger.Error("Http", "loud");
    const auto lines = log.All();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(lines[0].text.rfind("[637000000000000000] Err [", 0), 0u) << lines[0].text;
#else
    EXPECT_EQ(logger.Level(), Level::Warning);
#endif
}

TEST_F(GFBestHttpLoggerTest, ExceptionListsItsInnerExceptions) {
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            // Attaches the exception being handled to the new one, giving the logger a chain of
            // two. They are listed outermost first, as "1: outer" and "2: inner".
            std::throw_with_nested(std::runtime_error("outer"));
        }
    } catch (const std::exception& e) {
        logger.Exception("Http", "failed", &e);
    }
    EXPECT_EQ(log.Lines(LogLevel::Error),
              std::vector<std::string>{"[637000000000000000] Ex [Http]: failed - Message: 1: outer \n2: inner   StackTrace: "});
}

TEST_F(GFBestHttpLoggerTest, FormatsAreSettingsAndAFailingSinkIsSwallowed) {
    logger.SetFormatErr("{1}|{2}");
    EXPECT_EQ(logger.FormatErr(), "{1}|{2}");
    // This sink throws on each write, so the call below passes only if the logger keeps the
    // exception to itself.
    const int sink = fw::Log::Channel().AddSink([](LogLevel, const std::string&) { throw std::runtime_error("disk full"); });
    EXPECT_NO_THROW(logger.Error("Http", "{0} stays"));
    fw::Log::Channel().RemoveSink(sink);
    logger.Error("Http", "{0} stays");
    // Takes the last line, as the test does not settle whether the first call was captured. The
    // "{0}" in the message comes out unchanged: placeholders are filled in the format, not in the
    // inserted text.
    EXPECT_EQ(log.Lines(LogLevel::Error).back(), "Http|{0} stays");
}
