/*
 * Checks downloads against a local HTTP server: the finished file, its temporary files, the events
 * and the queue. The fixture subscribes to the update, success and failure events and collects
 * them in lists. A test sets a route, queues a download and steps the frames until an outcome has
 * been collected, since the module works and answers as frames pass. Files on disk are then
 * compared with what was there before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Md5.h"
#include "platform/engine/App.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/events/DownloadFailureEventArgs.h"
#include "platform/framework/events/DownloadSuccessEventArgs.h"
#include "platform/framework/events/DownloadUpdateEventArgs.h"
#include "tests/platform/framework/UpdateServer.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using Response = gmtest::LoopbackServer::Response;
using updatetest::ReadFile;

Response Answer(int status, std::string body, Response::Drop drop = Response::Drop::None) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    response.drop = drop;
    return response;
}
using updatetest::WriteFile;

class DownloadModuleTest : public ::testing::Test {
protected:
    // Steps one frame before fetching the modules. The fatal assertion keeps a test body from
    // running with a null module pointer.
    void SetUp() override {
        h.Step();
        bus = fw::Modules::Get<fw::EventModule>();
        download = fw::Modules::Get<fw::DownloadModule>();
        ASSERT_TRUE(bus && download);
        bus->Subscribe(fw::DownloadUpdateEventArgs::EventId, fw::EventHandler::Of<&DownloadModuleTest::OnUpdate>(this));
        bus->Subscribe(fw::DownloadSuccessEventArgs::EventId,
                       fw::EventHandler::Of<&DownloadModuleTest::OnSuccess>(this));
        bus->Subscribe(fw::DownloadFailureEventArgs::EventId,
                       fw::EventHandler::Of<&DownloadModuleTest::OnFailure>(this));
    }

    void OnUpdate(const void*, const fw::GameEventArgs& e) {
        progress.push_back(static_cast<const fw::DownloadUpdateEventArgs&>(e).currentLength);
    }
    void OnSuccess(const void*, const fw::GameEventArgs& e) {
        const auto& s = static_cast<const fw::DownloadSuccessEventArgs&>(e);
        successes.push_back(s.downloadPath);
        successLength = s.currentLength;
    }
    void OnFailure(const void*, const fw::GameEventArgs& e) {
        failures.push_back(static_cast<const fw::DownloadFailureEventArgs&>(e).errorMessage);
    }
    // Either outcome ends the wait, so an unexpected failure shows up at once in the checks that
    // follow instead of as a time-out.
    bool Ended() const { return successes.size() + failures.size() > 0; }
    std::string Target() const { return eng::App::ReadWritePath() + "/Videos/clip.bin"; }

    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry()};
    gmtest::LoopbackServer server;
    fw::EventModule* bus = nullptr;
    fw::DownloadModule* download = nullptr;
    std::vector<int64_t> progress;
    std::vector<std::string> successes;
    std::vector<std::string> failures;
    int64_t successLength = 0;
};

// An older file already stands at the target and must be replaced as a whole. The check carries
// the expected length and MD5 of the body, and afterwards no temporary file may remain.
TEST_F(DownloadModuleTest, DownloadGoesThroughTheTemporaryFileAndIsRenamedWhenItsChecksPass) {
    const std::string body(300000, 'v');
    server.Route("/clip.bin", Answer(200, body));
    WriteFile(Target(), "old");
    download->AddDownload(Target(), server.HttpUrl("/clip.bin"),
                          fw::DownloadModule::Check{static_cast<int64_t>(body.size()), base::Md5Hex(body)});
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return Ended(); }));
    ASSERT_EQ(successes, std::vector<std::string>{Target()});
    EXPECT_EQ(successLength, static_cast<int64_t>(body.size()));
    EXPECT_EQ(ReadFile(Target()), body);
    EXPECT_FALSE(fs::exists(fw::DownloadModule::TempPath(Target())));
    // Reported lengths may repeat but must never fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(download->WorkingTaskCount(), 0);
}

// Goes through failures of the check, the server and the disk. Whatever went wrong, there is
// exactly one failure event, the target keeps its earlier content, and both temporary names are
// gone.
TEST_F(DownloadModuleTest, EveryFailureKeepsThePreviousFileAndLeavesNothingHalfWritten) {
    const std::string body(200000, 'n');
    struct Case {
        const char* what;
        gmtest::LoopbackServer::Response response;
        fw::DownloadModule::Check check;
        bool fullDisk;
    };
    // The first two rows receive a complete body and fail on the check afterwards, the length by a
    // single byte: 200001 expected, 200000 sent. The others fail in the answer, the transfer or
    // the writing.
    const Case cases[] = {
        {"wrong hash", Answer(200, body), {static_cast<int64_t>(body.size()), base::Md5Hex("other")}, false},
        {"wrong length", Answer(200, body), {static_cast<int64_t>(body.size()) + 1, {}}, false},
        {"missing on the server", Answer(404, "not found"), {}, false},
        {"server stops mid-file", Answer(200, body, Response::Drop::MidBody), {}, false},
        {"disk full", Answer(200, body), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ended() looks at both lists, so an outcome left from the previous row would end the wait
        // before this download had begun.
        successes.clear();
        failures.clear();
        server.Route("/clip.bin", c.response);
        WriteFile(Target(), "previous");
        // The client streams into "<temp>.part"; pointing it at /dev/full makes every write fail.
        const std::string part = fw::DownloadModule::TempPath(Target()) + ".part";
        if (c.fullDisk) fs::create_symlink("/dev/full", part);
        download->AddDownload(Target(), server.HttpUrl("/clip.bin"), c.check);
        ASSERT_TRUE(updatetest::StepUntil(h, [&] { return Ended(); }));
        EXPECT_TRUE(successes.empty());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(ReadFile(Target()), "previous");
        EXPECT_FALSE(fs::exists(fw::DownloadModule::TempPath(Target())));
        // symlink_status looks at the link itself and not at what it points to, so a link left
        // behind is noticed even if its target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(part)));
    }
}

// Ten downloads of one address go to ten different targets. Adding them just queues them; the next
// frame hands out as many as there are agents, and the rest wait for a free one.
TEST_F(DownloadModuleTest, DownloadsRunAFewAtATimeAndEachAnswersOnce) {
    server.Route("/a", Answer(200, "aaaa"));
    for (int i = 0; i < 10; ++i)
        download->AddDownload(eng::App::ReadWritePath() + "/many/" + std::to_string(i), server.HttpUrl("/a"));
    EXPECT_EQ(download->WaitingTaskCount(), 10);
    h.Step();
    EXPECT_EQ(download->WorkingTaskCount(), download->AgentCount());
    // Successes and failures are counted together, so the wait also ends if some fail; the next
    // check then demands that all ten succeeded.
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return successes.size() + failures.size() == 10; }));
    EXPECT_EQ(successes.size(), 10u);
    EXPECT_EQ(ReadFile(eng::App::ReadWritePath() + "/many/9"), "aaaa");
}

}  // namespace
