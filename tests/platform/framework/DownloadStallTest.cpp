// A server that accepts a download and then sends nothing: the download fails once no byte
// has come for the idle time-out, long before the whole-download limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/framework/events/DownloadFailureEventArgs.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/events/DownloadSuccessEventArgs.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "tests/platform/framework/UpdateServer.h"
#include "tests/support/LoopbackServer.h"

namespace {

// Collects the outcomes of a download. The event module holds handlers bound to this object's
// address, so it must stay alive and in place until they are unsubscribed.
struct Outcomes {
    std::vector<std::string> failures;
    int successes = 0;
    void OnFailure(const void*, const fw::GameEventArgs& e) {
        failures.push_back(static_cast<const fw::DownloadFailureEventArgs&>(e).errorMessage);
    }
    void OnSuccess(const void*, const fw::GameEventArgs&) { ++successes; }
};

TEST(DownloadStallTest, AStalledServerFailsTheDownloadAfterTheIdleTimeOutAndKeepsThePreviousFile) {
    // The time-out is set in seconds, while the failure message gives milliseconds: 0.3 becomes
    // "300 ms".
    testsupport::FrameworkHarness h{
        testsupport::FrameworkSetup().NoGameEntry().Fields("DownloadModule", {{"m_IdleTimeout", 0.3}})};
    h.Step();
    gmtest::LoopbackServer server;
    gmtest::LoopbackServer::Response stall;
    stall.body = "never sent";
    // Ten minutes, far longer than the 0.3 second time-out, so the answer can't arrive before the
    // client gives up.
    stall.delayMs = 600000;
    server.Route("/stall.bin", stall);
    Outcomes outcomes;
    auto* bus = fw::Modules::Get<fw::EventModule>();
    bus->Subscribe(fw::DownloadFailureEventArgs::EventId, fw::EventHandler::Of<&Outcomes::OnFailure>(&outcomes));
    bus->Subscribe(fw::DownloadSuccessEventArgs::EventId, fw::EventHandler::Of<&Outcomes::OnSuccess>(&outcomes));
    const std::string target = eng::App::ReadWritePath() + "/Data/stall.bin";
    updatetest::WriteFile(target, "previous");

    fw::Modules::Get<fw::DownloadModule>()->AddDownload(target, server.HttpUrl("/stall.bin"), fw::DownloadModule::Check{});
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return !outcomes.failures.empty(); }));
    EXPECT_EQ(outcomes.failures, std::vector<std::string>{"no data for 300 ms"});
    EXPECT_EQ(outcomes.successes, 0);
    EXPECT_EQ(updatetest::ReadFile(target), "previous");
    // A single recorded request shows that the stalled download was not tried again.
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/stall.bin"});
    // Locals are destroyed in reverse order, so the outcomes go before the harness. Unsubscribing
    // here keeps the event module from holding handlers to a dead object while it shuts down.
    bus->Unsubscribe(fw::DownloadFailureEventArgs::EventId, fw::EventHandler::Of<&Outcomes::OnFailure>(&outcomes));
    bus->Unsubscribe(fw::DownloadSuccessEventArgs::EventId, fw::EventHandler::Of<&Outcomes::OnSuccess>(&outcomes));
}

// Leaves the field out of the setup and reads back the module's own default, in seconds.
TEST(DownloadStallTest, TheIdleTimeOutIsThirtySecondsUnlessSet) {
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry()};
    h.Step();
    EXPECT_DOUBLE_EQ(fw::Modules::Get<fw::DownloadModule>()->IdleTimeout(), 30.0);
}

}  // namespace
