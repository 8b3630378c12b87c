/*
 * Takes whole launches through the version check, the confirmation and the downloads, and checks
 * the screen, the device folder, the log and the server's request counts. The server and the
 * device folder live as long as the test, while each Launch replaces the framework, which is how a
 * relaunch is played out. Tests publish resources or set a fault, launch, call Run up to the
 * confirm panel, confirm, and call Run again to the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/App.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceUpdater.h"
#include "shell/CheckVersionUpdateResConfirmEventArgs.h"
#include "shell/GameEntry.h"
#include "tests/shell/UpdateFixture.h"

namespace {

namespace fs = std::filesystem;
using updatetest::ReadFile;
using updatetest::UpdateFixture;
using updatetest::WriteFile;

// Member order matters: device is derived from server, and launch, declared after both, is
// destroyed before them, so the framework is gone before the server it talks to.
class UpdateLaunchTest : public ::testing::Test {
public:
    // The three resources have 11, 3145728 and 5 bytes; the package totals expected in the tests
    // are sums of these.
    void SetUp() override {
        server.SetResource("Assets/Lua/Main.lua.txt", "return 'v1'");
        server.SetResource("Assets/Data/big.bin", std::string(3 * 1024 * 1024, 'x'));
        server.SetResource("Assets/Data/small.txt", "small");
        ASSERT_TRUE(server.Publish().ok);
        ASSERT_TRUE(server.Start());
    }
    void Launch(int resourceMode = 2) {
        // Assigning the new fixture alone would build it while the old one still existed. The
        // reset ends the old framework first, so that two never share the process and the device
        // folder.
        launch.reset();
        launch = std::make_unique<UpdateFixture>(server, device, resourceMode);
    }
    void OnConfirmEvent(const void*, const fw::GameEventArgs&) { ++confirms; }
    // A first launch that downloads everything published so far.
    void Install() {
        // A failed assertion leaves only this helper, so the calling test would still run on.
        Launch();
        ASSERT_TRUE(launch->Run());
        ASSERT_TRUE(launch->Confirming());
        launch->Confirm();
        ASSERT_TRUE(launch->Run());
        ASSERT_TRUE(launch->Preloaded());
    }
    fs::path Device(const std::string& name) const { return device / name; }

    updatetest::UpdateServer server;
    fs::path device = server.Out().parent_path() / "device";
    std::unique_ptr<UpdateFixture> launch;
    int confirms = 0;
};

TEST_F(UpdateLaunchTest, AFirstLaunchDownloadsAfterConfirmationAndARelaunchGoesStraightOn) {
    Launch();
    ASSERT_TRUE(launch->Run());
    ASSERT_TRUE(launch->Confirming());
    // That is 3145744 bytes. Divided by 1048576 it is just above 3, which the screen rounds to
    // 3.00.
    const int64_t total = 3 * 1024 * 1024 + 11 + 5;
    EXPECT_EQ(launch->screen->PackageTotalLength(), total);
    EXPECT_EQ(launch->screen->PackageTotalStr(), "3.00");
    // The text is compared exactly, including the ASCII colon after the network label and the
    // full-width colon before the size.
    EXPECT_EQ(launch->screen->updateResInfo->GetText(), "当前网络:wifi,更新包大小为：3.00M");
    EXPECT_EQ(launch->screen->verText->GetText(), "当前版本:1.0.0.1");
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_EQ(ReadFile(Device("Assets/Lua/Main.lua.txt")), "return 'v1'");
    EXPECT_EQ(launch->screen->updateResSpeed->GetText(), "3.00M/3.00M");
    // Asserted and not merely expected, because the next line reads through it.
    ASSERT_TRUE(launch->web->versionInfo);
    EXPECT_EQ(launch->web->versionInfo->LatestGameVersion, "1.0.0");

    // The same device folder now holds everything, so Run has to reach preloading without a
    // Confirm in between; a stop at the confirm panel would leave Preloaded false.
    Launch();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_FALSE(launch->screen->PackageTotalLength());
    EXPECT_EQ(launch->screen->verText->GetText(), "当前版本:1.0.0.1");
}

TEST_F(UpdateLaunchTest, ANewPublicationDownloadsOnlyTheChangedResources) {
    Install();
    server.SetResource("Assets/Lua/Main.lua.txt", "return 'v2'");
    ASSERT_TRUE(server.Publish("1.0.0", 2).ok);
    Launch();
    ASSERT_TRUE(launch->Run());
    ASSERT_TRUE(launch->Confirming());
    // Subscribed after Launch, on the framework that is now running, and before Confirm. The
    // confirmation inside Install is therefore not counted and one event is expected.
    fw::Modules::Get<fw::EventModule>()->Subscribe(GameMain::Runtime::CheckVersionUpdateResConfirmEventArgs::EventId,
                                                   fw::EventHandler::Of<&UpdateLaunchTest::OnConfirmEvent>(this));
    // Only the new Main.lua text counts, and it has 11 bytes like the old one.
    EXPECT_EQ(launch->screen->PackageTotalLength(), 11);
    // Install has already fetched big.bin, so the test compares with the count so far and not with
    // zero.
    const int bigRequests = server.RequestCount("/Android/Assets/Data/big.bin");
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(server.RequestCount("/Android/Assets/Data/big.bin"), bigRequests);
    EXPECT_EQ(ReadFile(Device("Assets/Lua/Main.lua.txt")), "return 'v2'");
    EXPECT_EQ(launch->screen->verText->GetText(), "当前版本:1.0.0.2");
}

TEST_F(UpdateLaunchTest, AnotherLatestGameVersionForcesTheApplicationUpdateAndChecksNothing) {
    // The first value is a higher number and the second differs by a trailing letter alone, so a
    // comparison that read only the numbers would miss it.
    for (const char* latest : {"1.0.1", "1.0.0A"}) {
        SCOPED_TRACE(latest);
        ASSERT_TRUE(server.Publish(latest).ok);
        Launch();
        ASSERT_TRUE(launch->Run());
        EXPECT_TRUE(launch->Forced());
        launch->Settle();
        EXPECT_FALSE(launch->Preloaded());
        EXPECT_EQ(server.RequestCount("/Video/VideoVersion.json"), 0);
        EXPECT_EQ(launch->web->versionInfo->StoreUrl, "https://store.example/app");
    }
    // Install was not called, so a version list on the device could only have come from one of
    // these two launches.
    EXPECT_FALSE(fs::exists(Device(fw::ResourceUpdater::VersionListFileName)));
}

TEST_F(UpdateLaunchTest, ChangedVideosAreDownloadedAfterTheResourcesAndUnchangedOnesAreLeftAlone) {
    const std::string intro(1000, 'i');
    const std::string movie(3000, 'm');
    server.SetVideo("Intro.mp4", intro);
    server.SetVideo("CgMovie.mp4", movie);
    ASSERT_TRUE(server.Publish().ok);
    // The launch must exist before the shipped videos are written, because its harness supplies
    // the content folder. No frame has run yet, so the files are in place before the start-up
    // looks for them.
    Launch();
    // The shipped Intro is current and seeds the working copy; the shipped movie is old.
    WriteFile(fs::path(launch->h.Content().ContentRoot()) / "StreamingAssets/Intro.mp4", intro);
    WriteFile(fs::path(launch->h.Content().ContentRoot()) / "StreamingAssets/CgMovie.mp4", "old movie");
    ASSERT_TRUE(launch->Run());
    ASSERT_TRUE(launch->Confirming());
    // The resources give 3145728 + 16 and the changed movie 3000, together 3148744. The 1000 bytes
    // of Intro are left out because the shipped copy is current.
    EXPECT_EQ(launch->screen->PackageTotalLength(), 3 * 1024 * 1024 + 16 + 3000);
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_EQ(ReadFile(Device("CgMovie.mp4")), movie);
    EXPECT_EQ(ReadFile(Device("Intro.mp4")), intro);
    EXPECT_EQ(server.RequestCount("/Video/Intro.mp4"), 0);
    EXPECT_EQ(server.RequestCount("/Video/CgMovie.mp4"), 1);
    EXPECT_EQ(launch->video->GetVideoPath("Intro"), device.string() + "/Intro.mp4");
    // An unknown name falls back to the path of CgMovie, while a name that climbs out of the
    // folder gives an empty path.
    EXPECT_EQ(launch->video->GetVideoPath("Missing"), device.string() + "/CgMovie.mp4");
    EXPECT_EQ(launch->video->GetVideoPath("../Intro"), "");

    // Only a video is due now: the confirmation starts the video download directly.
    server.SetVideo("Intro.mp4", std::string(1500, 'j'));
    ASSERT_TRUE(server.Publish().ok);
    Launch();
    ASSERT_TRUE(launch->Run());
    ASSERT_TRUE(launch->Confirming());
    fw::Modules::Get<fw::EventModule>()->Subscribe(GameMain::Runtime::CheckVersionUpdateResConfirmEventArgs::EventId,
                                                   fw::EventHandler::Of<&UpdateLaunchTest::OnConfirmEvent>(this));
    // The resources are up to date after the first launch, so the total is the new Intro alone.
    EXPECT_EQ(launch->screen->PackageTotalLength(), 1500);
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_EQ(ReadFile(Device("Intro.mp4")), std::string(1500, 'j'));
    // The event belongs to the resource download. With only a video due it is not sent, unlike in
    // the test above, where it came once.
    EXPECT_EQ(confirms, 0);
}

// Each case starts from an installed first version with a new Main.lua and a new video waiting, so
// both kinds of download have something to do wherever the fault strikes.
TEST_F(UpdateLaunchTest, EveryFaultShowsTheFailurePanelAndKeepsThePreviousResources) {
    Install();
    server.SetResource("Assets/Lua/Main.lua.txt", "return 'v2'");
    server.SetVideo("CgMovie.mp4", std::string(5000, 'm'));
    ASSERT_TRUE(server.Publish("1.0.0", 2).ok);
    const fs::path versionText = server.Out() / "Android/version.txt";
    // Kept so that the CRC case can alter one field of a valid description and leave the others as
    // they were.
    const std::string published = ReadFile(versionText);
    const std::string mainLua = "/Android/Assets/Lua/Main.lua.txt";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* logged;
        // Stays zero where the fault lies outside Main.lua, as with the version description or the
        // video. A resource that keeps failing is tried four times, and each try logs one line.
        int updateFailures = 0;  // one per attempt at Main.lua
    };
    // The lambdas capture by reference and run later, inside the loop, while the locals above
    // still exist. Two faults are subtle: the replaced Main.lua has the same 11 bytes as the right
    // one, so its length gives nothing away, and a folder placed at the list's .tmp path keeps a
    // file from being written there.
    const Case cases[] = {
        {"no version description", [&] { fs::remove(versionText); }, "Request VersionInfo failure"},
        {"unreadable description", [&] { WriteFile(versionText, "{oops"); }, "Parse VersionInfo failure."},
        {"description without LatestGameVersion", [&] { WriteFile(versionText, R"({"StoreUrl":"x"})"); },
         "Parse VersionInfo failure."},
        {"version list that fails its CRC",
         [&] {
             auto text = nlohmann::ordered_json::parse(published);
             // Flipping one bit always gives a different value, whatever the real hash is; 0 would
             // become 16, for example.
             text["VersionListZipHashCode"] = text["VersionListZipHashCode"].get<int32_t>() ^ 0x10;
             WriteFile(versionText, text.dump());
         },
         "UpdateVersionListFailureCallback downloadUri = "},
        {"server stops mid-file", [&] { server.Server().CutAfter(mainLua, 4); }, "UpdateResourcesCompleteCallback failure.", 4},
        {"resource with another hash", [&] { WriteFile(server.Out() / "Android/Assets/Lua/Main.lua.txt", "return 'v3'"); },
         "UpdateResourcesCompleteCallback failure.", 4},
        {"local list can not be written",
         [&] { fs::create_directories(Device(fw::ResourceUpdater::LocalListFileName).string() + ".tmp"); },
         "UpdateResourcesCompleteCallback failure."},
        {"video server stops mid-file", [&] { server.Server().CutAfter("/Video/CgMovie.mp4", 100); },
         "LargeFileUpdateFailure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Publishing again restores the description and the resource file that an earlier case
        // removed or overwrote.
        ASSERT_TRUE(server.Publish("1.0.0", 2).ok);
        c.arrange();
        Launch();
        ASSERT_TRUE(launch->Run());
        // A fault in the description or the version list ends the launch before the confirm panel;
        // the others need the confirmation before they can occur.
        if (launch->Confirming()) {
            launch->Confirm();
            ASSERT_TRUE(launch->Run());
        }
        EXPECT_TRUE(launch->Failed());
        launch->Settle();
        EXPECT_FALSE(launch->Preloaded());
        // The panel may show at the first failed attempt, so this steps on to the expected
        // message. The count of attempts on the next line is complete only then.
        EXPECT_TRUE(updatetest::StepUntil(launch->h, [&] { return launch->h.Logs().Count(c.logged) >= 1; }));
        EXPECT_EQ(launch->h.Logs().Count("[OnUpdateFailure] name = Assets/Lua/Main.lua.txt"), c.updateFailures);
        // What was there before is intact; nothing partial sits in its place.
        const std::string lua = ReadFile(Device("Assets/Lua/Main.lua.txt"));
        // The new text is allowed too, because Main.lua may have finished before the video or the
        // local list failed.
        EXPECT_TRUE(lua == "return 'v1'" || lua == "return 'v2'") << lua;
        EXPECT_EQ(ReadFile(Device("Assets/Data/big.bin")), std::string(3 * 1024 * 1024, 'x'));
        EXPECT_FALSE(fs::exists(fw::DownloadModule::TempPath(Device("Assets/Lua/Main.lua.txt").string())));
        EXPECT_FALSE(fs::exists(fw::DownloadModule::TempPath(Device("CgMovie.mp4").string())));
        // The limits and the blocking folder outlast a launch, so they are taken away here, or the
        // next case would fail for the wrong reason.
        server.Server().CutAfter(mainLua, -1);
        server.Server().CutAfter("/Video/CgMovie.mp4", -1);
        fs::remove_all(Device(fw::ResourceUpdater::LocalListFileName).string() + ".tmp");
        // Undo a finished Main.lua download so that every case has it to fetch.
        WriteFile(Device("Assets/Lua/Main.lua.txt"), "return 'v1'");
    }
}

TEST_F(UpdateLaunchTest, ARelaunchAfterAnInterruptedUpdateFetchesOnlyWhatIsStillMissing) {
    Launch();
    // The server breaks off after 1 MiB of the 3 MiB file. The limit is set before Run, so it
    // covers the first attempt and the retries.
    server.Server().CutAfter("/Android/Assets/Data/big.bin", 1024 * 1024);
    ASSERT_TRUE(launch->Run());
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Failed());
    // The panel shows at the first failed attempt; the update ends after the last retry.
    ASSERT_TRUE(updatetest::StepUntil(
        launch->h, [&] { return launch->h.Logs().Count("UpdateResourcesCompleteCallback failure.") > 0; }));
    EXPECT_FALSE(fs::exists(Device("Assets/Data/big.bin")));
    // Files that finished before the failure stay in place, which is why the relaunch needn't
    // fetch them.
    EXPECT_EQ(ReadFile(Device("Assets/Lua/Main.lua.txt")), "return 'v1'");

    server.Server().CutAfter("/Android/Assets/Data/big.bin", -1);
    Launch();
    ASSERT_TRUE(launch->Run());
    ASSERT_TRUE(launch->Confirming());
    // The full 3145728 bytes are due: the 11 and 5 bytes of the finished files are gone from the
    // total, and the 1 MiB received before the break is not deducted.
    EXPECT_EQ(launch->screen->PackageTotalLength(), 3 * 1024 * 1024);
    launch->Confirm();
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_EQ(fs::file_size(Device("Assets/Data/big.bin")), 3u * 1024 * 1024);
}

TEST_F(UpdateLaunchTest, AResourceModeOtherThanPackageOrUpdatableIsLoggedAsAnError) {
    Launch(3);
    launch->h.Engine().StepUntil([&] { return launch->h.Logs().Count("is not supported by the version check") > 0; });
    launch->Settle();
    EXPECT_FALSE(launch->Preloaded());
    // The mode is refused before any request, so the version description is never fetched.
    EXPECT_EQ(server.RequestCount("/Android/version.txt"), 0);
}

// Mode 1 reaches preloading in a single Run with no confirmation. The server is running all the
// same, so the zero count shows that it was not asked, and not that it could not be reached.
TEST_F(UpdateLaunchTest, PackageModeInitialisesTheResourcesAndGoesOnWithoutTheServer) {
    Launch(1);
    ASSERT_TRUE(launch->Run());
    EXPECT_TRUE(launch->Preloaded());
    EXPECT_GE(launch->h.Logs().Count("Init resource complete."), 1);
    EXPECT_EQ(server.RequestCount("/Android/version.txt"), 0);
}

}  // namespace
