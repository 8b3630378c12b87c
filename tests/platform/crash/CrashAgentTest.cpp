/*
 * Checks that a crashing process leaves a report on disk and still dies from its original cause.
 * Crashes run in a child process through death tests, and the parent then reads the report from a
 * folder both can name. The agent's state is static, so the fixture resets it around each test.
 * Start shows the working order: folder and debug mode first, then Init, then the handler, which
 * is refused without a successful Init.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/crash/CrashAgent.h"

using crash::CrashAgent;

namespace {

class CrashAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style the child runs the test again from its start, SetUp included, instead of
        // going on from a fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        CrashAgent::ResetForTests();
        // The same path in the parent and in the re-executed death-test child.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test and not after the process, or the parent would look in another
        // folder than the child wrote to. The child dies inside the death test and never reaches
        // TearDown, so the report survives for the parent.
        m_Folder = std::filesystem::path(::testing::TempDir()) / (std::string("crash_agent_") + info->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override {
        CrashAgent::ResetForTests();
        std::filesystem::remove_all(m_Folder);
    }

    // The start-up sequence of the game's root object.
    void Start(bool debug = false) {
        CrashAgent::SetReportFolder(m_Folder);
        CrashAgent::SetDebugMode(debug);
        // A failed assertion here returns from Start alone; the calling test goes on.
        ASSERT_TRUE(CrashAgent::Init("0123456789"));
        ASSERT_TRUE(CrashAgent::EnableExceptionHandler());
    }

    std::filesystem::path ReportPath() const { return m_Folder / "crash" / "last.txt"; }
    std::string Report() const {
        // If there is no report the result is an empty string, so the searches for text in it
        // fail.
        std::ifstream in(ReportPath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path m_Folder;
};

}  // namespace

TEST_F(CrashAgentTest, AbortWritesReportAndStillDies) {
    // The child must end by the signal itself. A handler that wrote the report and then exited
    // with a code would not pass.
    EXPECT_EXIT(
        {
            Start();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    std::string report = Report();
    EXPECT_NE(report.find("App id: 0123456789"), std::string::npos) << report;
    EXPECT_NE(report.find("signal 6 (SIGABRT)"), std::string::npos) << report;
    EXPECT_NE(report.find("Backtrace:\n"), std::string::npos);
    // A remaining temporary file would mean that the report was not brought to its final name.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "crash" / "last.txt.tmp"));
}

TEST_F(CrashAgentTest, SegfaultIsReported) {
    EXPECT_EXIT(
        {
            Start();
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_NE(Report().find("signal 11 (SIGSEGV)"), std::string::npos);
}

// An exception that leaves a thread's function calls std::terminate, which aborts, hence SIGABRT.
// The last argument of the death test is matched against the child's stderr, so it checks the echo
// while the file is read separately.
TEST_F(CrashAgentTest, UncaughtExceptionWritesTypeAndText) {
    // Debug mode echoes the report to stderr as well.
    EXPECT_EXIT(
        {
            Start(true);
            std::thread([] { throw std::runtime_error("card table lost"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "uncaught exception std::runtime_error: card table lost");
    std::string report = Report();
    EXPECT_NE(report.find("App id: 0123456789"), std::string::npos) << report;
    EXPECT_NE(report.find("Reason: uncaught exception std::runtime_error: card table lost\n"), std::string::npos)
        << report;
}

TEST_F(CrashAgentTest, NormalExitWritesNothing) {
    EXPECT_EXIT(
        {
            Start(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // The folder itself must be missing: starting the agent does not create it.
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "crash"));
}

TEST_F(CrashAgentTest, RecordsCallsInOrder) {
    Start(true);
    // SetReportFolder is called first in Start but is not recorded.
    EXPECT_EQ(CrashAgent::Calls(),
              (std::vector<std::string>{"SetDebugMode(true)", "Init(0123456789)", "EnableExceptionHandler"}));
    EXPECT_TRUE(CrashAgent::DebugMode());
    EXPECT_EQ(CrashAgent::AppId(), "0123456789");
    CrashAgent::ResetForTests();
    EXPECT_TRUE(CrashAgent::Calls().empty());
    EXPECT_FALSE(CrashAgent::DebugMode());
}

TEST_F(CrashAgentTest, AppIdValidation) {
    // An accepted id is exactly ten lowercase hex digits. The last row holds a zero byte, so its
    // length is given; its literal is split because \067 would otherwise be read as one octal
    // escape.
    struct Case {
        std::string id;
        bool ok;
    } cases[] = {
        {"0123456789", true}, {"abcdef0123", true},   {"012345678", false},  {"0123456789a", false},
        {"ABCDEF0123", false}, {"g123456789", false}, {"01234 6789", false}, {"", false},
        {std::string("01234\0" "6789", 10), false},
    };
    for (const auto& c : cases) {
        // Without this reset the id from an accepted row could still be there when a refused row
        // expects an empty one.
        CrashAgent::ResetForTests();
        EXPECT_EQ(CrashAgent::Init(c.id), c.ok) << c.id;
        EXPECT_EQ(CrashAgent::AppId(), c.ok ? c.id : "");
    }
}

TEST_F(CrashAgentTest, HandlerRefusedBeforeSuccessfulInit) {
    EXPECT_FALSE(CrashAgent::Init("BAD"));
    EXPECT_FALSE(CrashAgent::EnableExceptionHandler());
    // Refused calls are recorded too, with the argument as given.
    EXPECT_EQ(CrashAgent::Calls(), (std::vector<std::string>{"Init(BAD)", "EnableExceptionHandler"}));
}
