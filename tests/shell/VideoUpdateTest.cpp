/*
 * Runs the video check and the video download against a local update server and compares the
 * answers with the files on disk. Each test publishes videos, places or removes working and
 * shipped copies, and then steps frames until a callback has answered. Check() wraps StartCheck
 * and records its result and errors; the download tests call it before CheckUpdate. The last two
 * tests cover the choice of a video's path and the file helpers, and download nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Md5.h"
#include "platform/engine/App.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "shell/FileUtils.h"
#include "shell/HotUpdateVideo.h"
#include "shell/VideoComponent.h"
#include "shell/WebComponent.h"
#include "tests/platform/framework/UpdateServer.h"

namespace {

namespace fs = std::filesystem;
using GameMain::Runtime::FileUtils;
using GameMain::Runtime::VideoComponent;
using updatetest::ReadFile;
using updatetest::WriteFile;

class VideoUpdateTest : public ::testing::Test {
protected:
    // This is SetUp and not a constructor because ASSERT_TRUE returns from the function, which a
    // constructor does not allow. The server starts first, since its addresses go into the bridge
    // info.
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        auto* root = h.Root()->GetTransform();
        web = eng::GameObject::Create("Web", root)->AddComponent<GameMain::Runtime::WebComponent>();
        video = eng::GameObject::Create("Video", root)->AddComponent<VideoComponent>();
        web->bridgeInfo = GameMain::Runtime::BridgeInfo{};
        web->bridgeInfo->Hotfix = server.Hotfix();
        web->bridgeInfo->VideoHotfix = server.VideoHotfix();
        h.Step();
    }
    void Publish() { ASSERT_TRUE(server.Publish().ok); }
    fs::path Working(const std::string& name) const { return fs::path(eng::App::ReadWritePath()) / name; }
    fs::path Shipped(const std::string& name) const { return fs::path(eng::App::StreamingPath()) / name; }
    fs::path ServedList() const { return server.Out() / "Video/VideoVersion.json"; }

    struct Checked {
        // Stays empty until the result callback has run, which keeps "no answer" apart from
        // "nothing to download".
        std::optional<std::pair<bool, int>> result;
        std::vector<std::string> errors;
    };
    Checked Check() {
        Checked checked;
        video->StartCheck([&](bool need, int size) { checked.result = std::make_pair(need, size); },
                          [&](const std::string& error) { checked.errors.push_back(error); }, nullptr);
        // EXPECT and not ASSERT, because this function returns a value; callers that read the
        // result assert on it themselves.
        EXPECT_TRUE(updatetest::StepUntil(h, [&] { return checked.result.has_value(); }));
        return checked;
    }

    // Declared before the harness and so destroyed after it: the server is still there while the
    // components go away.
    updatetest::UpdateServer server;
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().Fields("ResourceModule", {{"m_ResourceMode", 2}})};
    GameMain::Runtime::WebComponent* web = nullptr;
    VideoComponent* video = nullptr;
};

TEST_F(VideoUpdateTest, TheCheckComparesEveryListedVideoByMd5) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool need;
        int size;
        int errors;
        const char* error;
    };
    // The lengths differ so that the reported size tells which videos were counted: 1000 is A,
    // 3000 is B and 4000 is both.
    const std::string a(1000, 'a'), b(3000, 'b');
    auto both = [&] {
        server.SetVideo("A.mp4", a);
        server.SetVideo("B.mp4", b);
        Publish();
    };
    // The size is the sum of the listed sizes of the videos to fetch. A video found in neither
    // folder is reported as an error and still counted, which gives 3000 for B. A list that is
    // empty, unreadable or unparsable asks for no download, and these differ only in the errors:
    // none, three and one.
    const Case cases[] = {
        {"all working copies match",
         [&] {
             both();
             WriteFile(Working("A.mp4"), a);
             WriteFile(Working("B.mp4"), b);
         },
         false, 0, 0, ""},
        {"two differing videos",
         [&] {
             both();
             WriteFile(Working("A.mp4"), "old");
             WriteFile(Working("B.mp4"), "old");
         },
         true, 4000, 0, ""},
        {"missing working and shipped copy",
         [&] {
             both();
             WriteFile(Working("A.mp4"), a);
         },
         true, 3000, 1, "VideoComponent"},
        {"shipped copy seeds the working copy",
         [&] {
             both();
             WriteFile(Shipped("A.mp4"), a);
             WriteFile(Shipped("B.mp4"), b);
         },
         false, 0, 0, ""},
        {"empty list text", [&] { WriteFile(ServedList(), ""); }, false, 0, 0, ""},
        {"three failed reads", [&] { fs::remove(ServedList()); }, false, 0, 3, ""},
        {"unparsable list", [&] { WriteFile(ServedList(), "[1,2"); }, false, 0, 1, "Json文件解析失败"},
        {"unsafe and repeated names",
         [&] {
             // The name that climbs out of the folder adds nothing to the size, and A.mp4 counts
             // once although it is listed twice, so the sum is 1000 and not 1005 or 2000.
             WriteFile(ServedList(), R"({"list":[{"name":"../../evil.mp4","md5":"x","size":5},)"
                                     R"({"name":"A.mp4","md5":")" + base::Md5Hex(a) + R"(","size":1000},)"
                                     R"({"name":"A.mp4","md5":"y","size":1000}]})");
         },
         true, 1000, 1, "VideoComponent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the served videos and both local copies, then publishes the empty set, so each
        // case starts without files from the one before. The arrange step comes after this and may
        // overwrite the published list.
        fs::remove_all(server.Videos());
        for (const char* name : {"A.mp4", "B.mp4"}) {
            fs::remove(Working(name));
            fs::remove(Shipped(name));
        }
        Publish();
        c.arrange();
        Checked checked = Check();
        ASSERT_TRUE(checked.result);
        EXPECT_EQ(checked.result->first, c.need);
        EXPECT_EQ(checked.result->second, c.size);
        EXPECT_EQ(static_cast<int>(checked.errors.size()), c.errors);
        if (c.errors > 0) {
            // Compares only the beginning of the last error. An empty expectation matches any
            // text, so for the three failed reads the count alone is tested.
            EXPECT_EQ(checked.errors.back().rfind(c.error, 0), 0u) << checked.errors.back();
        }
        // Two folders above the working folder is where "../../evil.mp4" would land if the name
        // were used as it stands.
        EXPECT_FALSE(fs::exists(fs::path(eng::App::ReadWritePath()).parent_path().parent_path() / "evil.mp4"));
    }
}

TEST_F(VideoUpdateTest, DownloadProgressNeverGoesBackAndCompletionIsReportedOnceAtTheEnd) {
    server.SetVideo("A.mp4", std::string(1000, 'a'));
    server.SetVideo("B.mp4", std::string(300000, 'b'));
    Publish();
    Check();
    std::vector<float> progress;
    int completions = 0;
    std::vector<std::string> errors;
    video->CheckUpdate([&] { ++completions; }, [&](const std::string& e) { errors.push_back(e); },
                       [&](float value, int size) {
                           progress.push_back(value);
                           EXPECT_EQ(size, 301000);
                       });
    // Stops on an error as well, so a failed download ends the wait at once.
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return completions > 0 || !errors.empty(); }));
    // A few more frames give a repeated completion the chance to show up before it is counted.
    h.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(progress.empty());
    // Equal neighbours pass, a step back does not; 1.0 must come last and only once.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    EXPECT_EQ(ReadFile(Working("B.mp4")), std::string(300000, 'b'));
    EXPECT_EQ(eng::GameObject::Find("HotUpdateVideo"), nullptr);
}

TEST_F(VideoUpdateTest, AFailedDownloadIsReportedOnceAndTheUpdaterGoesAway) {
    server.SetVideo("A.mp4", std::string(1000, 'a'));
    server.SetVideo("B.mp4", std::string(300000, 'b'));
    Publish();
    // An older working copy, which must survive the broken download unchanged.
    WriteFile(Working("B.mp4"), "previous");
    Check();
    // Set after the check, so only the download is cut: 1000 of the 300000 bytes arrive.
    server.Server().CutAfter("/Video/B.mp4", 1000);
    int completions = 0;
    std::vector<std::string> errors;
    video->CheckUpdate([&] { ++completions; }, [&](const std::string& e) { errors.push_back(e); }, nullptr);
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return !errors.empty(); }));
    h.Step(5);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(ReadFile(Working("B.mp4")), "previous");
    EXPECT_EQ(eng::GameObject::Find("HotUpdateVideo"), nullptr);
}

TEST_F(VideoUpdateTest, ADownloadWhoseListIsReadButEmptyReportsTheParseFailure) {
    server.SetVideo("A.mp4", std::string(1000, 'a'));
    Publish();
    Check();
    // CheckUpdate reads the list again, so emptying it after a good check matters. Here an empty
    // text is a parse failure, whereas the check passes over it without an error.
    WriteFile(ServedList(), "");
    std::vector<std::string> errors;
    video->CheckUpdate(nullptr, [&](const std::string& e) { errors.push_back(e); }, nullptr);
    ASSERT_TRUE(updatetest::StepUntil(h, [&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"Json文件解析失败"});
}

TEST_F(VideoUpdateTest, GetVideoPathPicksTheFolderByModeReviewAndWorkingCopy) {
    auto* resource = fw::Modules::Get<fw::ResourceModule>();
    const std::string streaming = eng::App::StreamingPath();
    const std::string persistent = eng::App::ReadWritePath();
    resource->SetResourceMode(fw::ResourceMode::Package);
    EXPECT_EQ(video->GetVideoPath("Intro"), streaming + "/Intro.mp4");
    resource->SetResourceMode(fw::ResourceMode::Unspecified);
    EXPECT_EQ(video->GetVideoPath("Intro"), streaming + "/Intro.mp4");
    // In this mode a video without a working copy falls back to CgMovie.mp4, and once its own file
    // exists that one is used.
    resource->SetResourceMode(fw::ResourceMode::Updatable);
    EXPECT_EQ(video->GetVideoPath("Intro"), persistent + "/CgMovie.mp4");
    WriteFile(Working("Intro.mp4"), "intro");
    EXPECT_EQ(video->GetVideoPath("Intro"), persistent + "/Intro.mp4");
    // A bridge version equal to the app's own switches back to the shipped folder, even though the
    // working copy is still there.
    web->bridgeInfo->AppStoreCheckVersionCode = eng::App::Version();
    EXPECT_EQ(video->GetVideoPath("Intro"), streaming + "/Intro.mp4");
    // Empty names and names with a separator give an empty path, so the result cannot leave the
    // two folders.
    for (const char* bad : {"", "../Intro", "a/b", "a\\b", "/abs"}) EXPECT_EQ(video->GetVideoPath(bad), "") << bad;
}

TEST_F(VideoUpdateTest, FileMd5StreamsTheFileAndGivesNothingForAMissingOne) {
    WriteFile(Working("abc.bin"), "abc");
    EXPECT_EQ(FileUtils::FileMD5(Working("abc.bin").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(FileUtils::FileMD5(Working("missing.bin").string()), "");
    EXPECT_TRUE(FileUtils::SaveBytesToFile("new", Working("abc.bin").string()));
    EXPECT_EQ(ReadFile(Working("abc.bin")), "new");
    // No temporary file may stay beside the target after a save.
    EXPECT_FALSE(fs::exists(Working("abc.bin.tmp")));
}

}  // namespace
