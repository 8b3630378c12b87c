// Start-up paths that once stopped with nothing on screen end on the failure panel, or, with no
// screen to show it on, in a requested quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framework/DownloadModule.h"
#include "platform/framework/ResourceModule.h"
#include "shell/GameEntry.h"
#include "tests/shell/UpdateFixture.h"

namespace {

using GameMain::Runtime::GameEntry;
using updatetest::UpdateFixture;
namespace fs = std::filesystem;

// The server and the device folder last for the whole test, so a second UpdateFixture finds what
// the first one left on the device. The server must be declared before device, whose initial value
// is derived from the server's output folder.
class StartupStallTest : public ::testing::Test {
public:
    void SetUp() override {
        server.SetResource("Assets/Data/small.txt", "small");
        ASSERT_TRUE(server.Publish().ok);
        ASSERT_TRUE(server.Start());
    }
    updatetest::UpdateServer server;
    fs::path device = server.Out().parent_path() / "device";
};

TEST_F(StartupStallTest, AnUnsupportedResourceModeShowsTheFailurePanel) {
    UpdateFixture road(server, device, 3);
    ASSERT_TRUE(road.Run());
    EXPECT_TRUE(road.Failed());
    EXPECT_EQ(road.h.Logs().Count(base::LogLevel::Error, "is not supported by the version check"), 1);
    EXPECT_FALSE(road.Preloaded());
}

// The confirmation is already waiting when the resource component goes away, so the failure has to
// come from the confirm step itself.
TEST_F(StartupStallTest, NoResourceComponentAtConfirmationShowsTheFailurePanel) {
    UpdateFixture road(server, device);
    ASSERT_TRUE(road.Run());
    ASSERT_TRUE(road.Confirming());
    eng::GameObject::Destroy(GameEntry::Resource()->GetGameObject());
    // The component is looked up again only after a frame has run, so that the destruction has
    // been carried out.
    road.h.Step();
    ASSERT_EQ(GameEntry::Resource(), nullptr);
    road.Confirm();
    EXPECT_TRUE(road.Failed());
    EXPECT_EQ(road.h.Logs().Count(base::LogLevel::Error, "There is no resource component to download"), 1);
    road.Settle();
    EXPECT_FALSE(road.Preloaded());
}

TEST_F(StartupStallTest, NoUpdateScreenAtTheConfirmStepRequestsAQuit) {
    UpdateFixture road(server, device);
    eng::GameObject::Destroy(road.screen->GetGameObject());
    // Run and Failed read through this pointer, so from here on the test steps with a condition of
    // its own that looks at the log alone.
    road.screen = nullptr;
    // The framework carries the quit out at the end of the frame that asked for it.
    auto quitting = [&] { return road.h.Logs().Count(base::LogLevel::Info, "Quitting the framework.") > 0; };
    EXPECT_TRUE(updatetest::StepUntil(road.h, quitting));
    EXPECT_EQ(road.h.Logs().Count(base::LogLevel::Error, "There is no update screen to confirm the download on"), 1);
    EXPECT_FALSE(road.Preloaded());
}

TEST_F(StartupStallTest, AStalledResourceDownloadEndsOnTheFailurePanelAndTheNextStartResumes) {
    server.SetResource("Assets/Data/big.bin", std::string(256 * 1024, 'x'));
    ASSERT_TRUE(server.Publish().ok);
    // The file has 262144 bytes, so a stall after 1000 leaves the download well short of its end.
    server.Server().StallAfter("/Android/Assets/Data/big.bin", 1000);
    {
        // The inner block ends the first launch before the second one is built on the same device
        // folder.
        UpdateFixture road(server, device);
        ASSERT_TRUE(road.Run());
        // These 0.3 seconds are the 300 ms that the log check below looks for; the limit must be
        // set before the confirmation starts the download.
        GameEntry::Download()->SetIdleTimeout(0.3);
        ASSERT_TRUE(road.Confirming());
        road.Confirm();
        ASSERT_TRUE(road.Run());
        EXPECT_TRUE(road.Failed());
        // The panel can show before the update has ended, so the test steps on to the closing
        // message before it looks at the files.
        EXPECT_TRUE(updatetest::StepUntil(
            road.h, [&] { return road.h.Logs().Count("UpdateResourcesCompleteCallback failure.") > 0; }));
        EXPECT_GE(road.h.Logs().Count("[OnUpdateFailure] name = Assets/Data/big.bin"), 1);
        EXPECT_GE(road.h.Logs().Count("no data for 300 ms"), 1);
        EXPECT_FALSE(road.Preloaded());
        EXPECT_FALSE(fs::exists(device / "Assets/Data/big.bin"));
        EXPECT_EQ(updatetest::ReadFile(device / "Assets/Data/small.txt"), "small");
    }
    server.Server().CutAfter("/Android/Assets/Data/big.bin", -1);
    UpdateFixture again(server, device);
    ASSERT_TRUE(again.Run());
    ASSERT_TRUE(again.Confirming());
    // The 5 bytes of small.txt arrived in the first launch and no longer count, which leaves
    // 262144.
    EXPECT_EQ(again.screen->PackageTotalLength(), 256 * 1024) << "only what is still missing";
    again.Confirm();
    ASSERT_TRUE(again.Run());
    EXPECT_TRUE(again.Preloaded());
}

}  // namespace
