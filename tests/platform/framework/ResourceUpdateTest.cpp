/*
 * Runs the whole resource update against a local test server: fetch the version list, compare it
 * with the files on disk, then download what differs. The calls build on each other in that order,
 * as the check works out the candidates that the update then fetches. Helpers turn each
 * asynchronous step into a blocking call by stepping the engine until its callback arrives, while
 * event handlers record progress, successes and failed attempts. The tests then cut transfers,
 * alter served files or block writes, and check what remains in the read-write folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/framework/DownloadModule.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/ResourceUpdater.h"
#include "platform/framework/events/ResourceUpdateChangedEventArgs.h"
#include "platform/framework/events/ResourceUpdateFailureEventArgs.h"
#include "platform/framework/events/ResourceUpdateSuccessEventArgs.h"
#include "tests/platform/framework/UpdateServer.h"

namespace {

namespace fs = std::filesystem;
using updatetest::ReadFile;
using updatetest::WriteFile;

// The -1 defaults keep a check that never called back apart from one that truly found nothing,
// since 0 is a valid result for each figure.
struct CheckResult {
    int moved = -1, removed = -1, count = -1;
    int64_t length = -1, zipLength = -1;
};

class ResourceUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.SetResource("Assets/Data/a.txt", "alpha");
        // The three files have 5, 70000 and 8 bytes; later tests add up these sizes. This one is
        // large enough for a transfer to be cut partway through.
        server.SetResource("Assets/Data/b.txt", std::string(70000, 'b'));
        server.SetResource("Assets/Lua/Main.lua.txt", "return 1");
        ASSERT_TRUE(server.Publish().ok);
        ASSERT_TRUE(server.Start());
        h.Step();
        res = fw::Modules::Get<fw::ResourceModule>();
        ASSERT_TRUE(res);
        res->SetUpdatePrefixUri(server.HotfixRes());
        auto* bus = fw::Modules::Get<fw::EventModule>();
        bus->Subscribe(fw::ResourceUpdateChangedEventArgs::EventId,
                       fw::EventHandler::Of<&ResourceUpdateTest::OnChanged>(this));
        bus->Subscribe(fw::ResourceUpdateSuccessEventArgs::EventId,
                       fw::EventHandler::Of<&ResourceUpdateTest::OnSuccess>(this));
        bus->Subscribe(fw::ResourceUpdateFailureEventArgs::EventId,
                       fw::EventHandler::Of<&ResourceUpdateTest::OnFailure>(this));
    }
    // The static_cast depends on the subscription in SetUp, which ties this handler to the id of
    // this one event type. The other two handlers depend on it in the same way.
    void OnChanged(const void*, const fw::GameEventArgs& e) {
        changed.push_back(static_cast<const fw::ResourceUpdateChangedEventArgs&>(e).currentLength);
    }
    void OnSuccess(const void*, const fw::GameEventArgs& e) {
        succeeded.push_back(static_cast<const fw::ResourceUpdateSuccessEventArgs&>(e).name);
    }
    void OnFailure(const void*, const fw::GameEventArgs& e) {
        const auto& f = static_cast<const fw::ResourceUpdateFailureEventArgs&>(e);
        failedRetries.push_back(f.retryCount);
        // Three retries follow the first attempt, so a file that never arrives produces four
        // failure events, with retry counts 0 to 3.
        EXPECT_EQ(f.totalRetryCount, 3);
    }

    // UpdateVersionList with the published figures; true on success.
    bool UpdateList() {
        const auto& p = server.Last();
        // Stays empty until a callback runs, so that no answer yet differs from a reported
        // failure. The wait below watches for either outcome.
        std::optional<bool> ok;
        res->UpdateVersionList(
            p.versionListLength, p.versionListHashCode, p.versionListZipLength, p.versionListZipHashCode,
            [&](const std::string& path, const std::string&) {
                listPath = path;
                ok = true;
            },
            [&](const std::string&, const std::string& error) {
                listError = error;
                ok = false;
            });
        EXPECT_TRUE(updatetest::StepUntil(h, [&] { return ok.has_value(); }));
        return ok.value_or(false);
    }
    // Compares the fetched list with the local files and returns the figures. It also acts: files
    // no longer wanted are removed here, before any download.
    CheckResult Check() {
        CheckResult result;
        bool done = false;
        res->CheckResources([&](int moved, int removed, int count, int64_t length, int64_t zipLength) {
            result = {moved, removed, count, length, zipLength};
            done = true;
        });
        EXPECT_TRUE(updatetest::StepUntil(h, [&] { return done; }));
        return result;
    }
    bool Update() {
        std::optional<bool> ok;
        res->UpdateResources([&](bool result) { ok = result; });
        // Given its own limit of 20 seconds, since this wait covers every transfer along with its
        // retries.
        EXPECT_TRUE(updatetest::StepUntil(h, [&] { return ok.has_value(); }, std::chrono::milliseconds(20000)));
        h.Step();  // delivers the last events
        return ok.value_or(false);
    }
    static fs::path Rw(const std::string& name) { return fs::path(eng::App::ReadWritePath()) / name; }
    std::string LoadText(const std::string& name) {
        std::string text = "<none>";
        bool done = false;
        fw::ResourceModule::LoadAssetCallbacks cb;
        cb.onSuccess = [&](const std::string&, const std::shared_ptr<eng::Asset>& asset, float, const std::any&) {
            text = std::static_pointer_cast<eng::TextAsset>(asset)->Text();
            // The text has been copied by now. Releasing the asset makes the next call read the
            // disk again, which the tests need when a file is replaced between two calls.
            res->UnloadAsset(asset);
            done = true;
        };
        cb.onFailure = [&](const std::string&, fw::LoadResourceStatus, const std::string&, const std::any&) {
            done = true;
        };
        res->LoadAsset(name, std::move(cb));
        h.Engine().StepUntil([&] { return done; });
        return text;
    }

    // Declared before the harness, so it is constructed first and destroyed last, and the server
    // object outlives the modules that talk to it.
    updatetest::UpdateServer server;
    testsupport::FrameworkHarness h{
        testsupport::FrameworkSetup().NoGameEntry().Fields("ResourceModule", {{"m_ResourceMode", 2}})};
    fw::ResourceModule* res = nullptr;
    std::string listPath, listError;
    std::vector<int64_t> changed;
    std::vector<std::string> succeeded;
    std::vector<int> failedRetries;
};

TEST_F(ResourceUpdateTest, FirstRunDownloadsEverythingAndTheNextRunFindsNothingToDo) {
    ASSERT_TRUE(UpdateList()) << listError;
    EXPECT_EQ(listPath, Rw(fw::ResourceUpdater::VersionListFileName).string());
    EXPECT_EQ(res->ApplicableGameVersion(), "1.0.0");
    EXPECT_EQ(res->InternalResourceVersion(), 1);
    CheckResult check = Check();
    EXPECT_EQ(check.count, 3);
    EXPECT_EQ(check.moved, 0);
    EXPECT_EQ(check.removed, 0);
    // The sizes of a.txt, b.txt and Main.lua.txt: 70013 bytes in total.
    EXPECT_EQ(check.length, 5 + 70000 + 8);
    EXPECT_EQ(check.zipLength, check.length);
    EXPECT_EQ(res->UpdateCandidateCount(), 3);

    ASSERT_TRUE(Update());
    EXPECT_EQ(succeeded.size(), 3u);
    EXPECT_TRUE(failedRetries.empty());
    EXPECT_FALSE(changed.empty());
    EXPECT_EQ(ReadFile(Rw("Assets/Data/b.txt")), std::string(70000, 'b'));
    EXPECT_EQ(LoadText("Assets/Lua/Main.lua.txt"), "return 1");
    EXPECT_TRUE(fs::exists(Rw(fw::ResourceUpdater::LocalListFileName)));

    // The read-write copy of the list matches, so it is not fetched again.
    const int listRequests = server.RequestCount("/Android/" + fw::ResourceUpdater::RemoteVersionListName(
                                                                   server.Last().versionListHashCode));
    // The request count was taken just before this call, so an unchanged count afterwards proves
    // that the list on disk was accepted without a download.
    ASSERT_TRUE(UpdateList());
    EXPECT_EQ(server.RequestCount("/Android/" + fw::ResourceUpdater::RemoteVersionListName(
                                                    server.Last().versionListHashCode)),
              listRequests);
    check = Check();
    EXPECT_EQ(check.count, 0);
    EXPECT_EQ(check.moved, 0);
    // The installed list has internal version 1, so asking for 1 needs nothing and asking for 2
    // calls for an update.
    EXPECT_EQ(res->CheckVersionList(1), fw::ResourceUpdater::CheckVersionListResult::Updated);
    EXPECT_EQ(res->CheckVersionList(2), fw::ResourceUpdater::CheckVersionListResult::NeedUpdate);
}

TEST_F(ResourceUpdateTest, AListWhoseFiguresDoNotMatchIsRefusedAndNotKept) {
    // Each case spoils one figure and keeps the other three as published, so a refusal can be
    // traced to that figure. The first flips a single bit of the fourth argument.
    const auto p = server.Last();
    struct Case {
        const char* what;
        int32_t length, hash, zipLength, zipHash;
    };
    const Case cases[] = {
        {"plain CRC", p.versionListLength, p.versionListHashCode, p.versionListZipLength, p.versionListZipHashCode ^ 4},
        {"zip length", p.versionListLength, p.versionListHashCode, p.versionListZipLength - 1, p.versionListZipHashCode},
        {"plain length", p.versionListLength + 3, p.versionListHashCode, p.versionListZipLength,
         p.versionListZipHashCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<bool> ok;
        res->UpdateVersionList(
            c.length, c.hash, c.zipLength, c.zipHash, [&](const std::string&, const std::string&) { ok = true; },
            [&](const std::string&, const std::string& error) {
                listError = error;
                ok = false;
            });
        ASSERT_TRUE(updatetest::StepUntil(h, [&] { return ok.has_value(); }));
        EXPECT_FALSE(*ok);
        EXPECT_FALSE(listError.empty());
        // Checked after every case, so a refused list can not stay behind and influence the next
        // one.
        EXPECT_FALSE(fs::exists(Rw(fw::ResourceUpdater::VersionListFileName)));
    }
}

TEST_F(ResourceUpdateTest, ANewPublicationFetchesOnlyWhatChangedAndRemovesWhatWentAway) {
    ASSERT_TRUE(UpdateList());
    Check();
    ASSERT_TRUE(Update());
    server.SetResource("Assets/Data/a.txt", "alpha two");
    server.RemoveResource("Assets/Data/b.txt");
    server.SetResource("Assets/Data/c.txt", "gamma");
    ASSERT_TRUE(server.Publish("1.0.0", 2).ok);
    ASSERT_TRUE(UpdateList());
    EXPECT_EQ(res->InternalResourceVersion(), 2);
    CheckResult check = Check();
    // Only the changed a.txt and the new c.txt are candidates, with 9 and 5 bytes. Main.lua.txt is
    // unchanged and not counted, and b.txt has left the list and is the one removed.
    EXPECT_EQ(check.count, 2);
    EXPECT_EQ(check.removed, 1);
    EXPECT_EQ(check.length, 9 + 5);
    // The check alone has deleted the file; Update has not been called for this publication yet.
    EXPECT_FALSE(fs::exists(Rw("Assets/Data/b.txt")));
    // Until the new file has arrived the previous one is still there and used.
    EXPECT_EQ(LoadText("Assets/Data/a.txt"), "alpha");
    ASSERT_TRUE(Update());
    EXPECT_EQ(LoadText("Assets/Data/a.txt"), "alpha two");
    EXPECT_EQ(LoadText("Assets/Data/c.txt"), "gamma");
}

TEST_F(ResourceUpdateTest, AFailedAttemptIsRetriedAndReportedWithItsRetryCount) {
    ASSERT_TRUE(UpdateList());
    Check();
    // Cuts the transfer after 1000 bytes for the first two requests only. These fail with retry
    // counts 0 and 1, and the third attempt completes the file, so the update as a whole succeeds.
    server.Server().CutAfter("/Android/Assets/Data/b.txt", 1000, 2);
    ASSERT_TRUE(Update());
    EXPECT_EQ(failedRetries, (std::vector<int>{0, 1}));
    EXPECT_EQ(ReadFile(Rw("Assets/Data/b.txt")), std::string(70000, 'b'));
}

TEST_F(ResourceUpdateTest, WhenEveryAttemptFailsThePreviousFileStaysAndTheUpdateReportsFailure) {
    ASSERT_TRUE(UpdateList());
    Check();
    ASSERT_TRUE(Update());
    server.SetResource("Assets/Data/b.txt", std::string(80000, 'B'));
    ASSERT_TRUE(server.Publish("1.0.0", 2).ok);
    ASSERT_TRUE(UpdateList());
    ASSERT_EQ(Check().count, 1);
    // Without a count the cut applies to every request: each attempt stops at 40000 of 80000 bytes
    // until the retries run out.
    server.Server().CutAfter("/Android/Assets/Data/b.txt", 40000);
    EXPECT_FALSE(Update());
    EXPECT_EQ(failedRetries, (std::vector<int>{0, 1, 2, 3}));
    // The partial download never touches the installed file, which still has the 70000 old bytes,
    // and the temporary file is gone as well.
    EXPECT_EQ(ReadFile(Rw("Assets/Data/b.txt")), std::string(70000, 'b'));
    EXPECT_FALSE(fs::exists(fw::DownloadModule::TempPath(Rw("Assets/Data/b.txt").string())));
    EXPECT_EQ(LoadText("Assets/Data/b.txt"), std::string(70000, 'b'));
}

TEST_F(ResourceUpdateTest, AServedFileWithAnotherHashIsNeverPutInPlace) {
    ASSERT_TRUE(UpdateList());
    Check();
    // Both texts have 5 bytes, so a length comparison would accept this file and only its hash can
    // give it away.
    WriteFile(server.Out() / "Android/Assets/Data/a.txt", "evil!");  // same length, other bytes
    EXPECT_FALSE(Update());
    EXPECT_EQ(failedRetries.size(), 4u);
    EXPECT_FALSE(fs::exists(Rw("Assets/Data/a.txt")));
    // One bad file makes the update report failure but does not hold back the others, so b.txt is
    // still installed.
    EXPECT_EQ(ReadFile(Rw("Assets/Data/b.txt")), std::string(70000, 'b'));
}

TEST_F(ResourceUpdateTest, CheckedFilesMissingFromTheLocalListAreAdoptedAndShippedCopiesAreNotFetched) {
    ASSERT_TRUE(UpdateList());
    Check();
    ASSERT_TRUE(Update());
    // As after a crash between a file's move and the rewrite of the local list.
    fs::remove(Rw(fw::ResourceUpdater::LocalListFileName));
    // The shipped content already holds the current b.txt; the read-write copy only shadows it.
    h.Content().AddText("Assets/Data/b.txt", std::string(70000, 'b'));
    CheckResult check = Check();
    EXPECT_EQ(check.count, 0);
    // With the local list gone, a.txt and Main.lua.txt are recognised by comparing the files
    // themselves with the version list, and they are adopted instead of downloaded. The read-write
    // b.txt is the one removed, because the shipped copy already matches.
    EXPECT_EQ(check.moved, 2);
    EXPECT_EQ(check.removed, 1);
    EXPECT_FALSE(fs::exists(Rw("Assets/Data/b.txt")));
    // The text now comes from the content folder, as the line above shows that no read-write copy
    // is left.
    EXPECT_EQ(LoadText("Assets/Data/b.txt"), std::string(70000, 'b'));
}

TEST_F(ResourceUpdateTest, WriteFailuresNeverLeaveAnUnlistedOrPartialFileInUse) {
    ASSERT_TRUE(UpdateList());
    Check();
    // The first attempt at a.txt streams into a full disk; the retry succeeds.
    const std::string part = fw::DownloadModule::TempPath(Rw("Assets/Data/a.txt").string()) + ".part";
    fs::create_directories(Rw("Assets/Data"));
    // On Linux every write to /dev/full fails for lack of space, so the link makes the first
    // attempt fail while writing, not while receiving.
    fs::create_symlink("/dev/full", part);
    // The local list can not be rewritten at all.
    fs::create_directories(Rw(fw::ResourceUpdater::LocalListFileName).string() + ".tmp");
    // All files arrive, yet the update reports failure, because a local list that can not be saved
    // leaves the new files unrecorded.
    EXPECT_FALSE(Update());
    // A single failure, from the first attempt at a.txt. The blocked list makes the update fail
    // without counting as a failed file.
    EXPECT_EQ(failedRetries, std::vector<int>{0});
    EXPECT_EQ(ReadFile(Rw("Assets/Data/a.txt")), "alpha");
    fs::remove(Rw(fw::ResourceUpdater::LocalListFileName).string() + ".tmp");
    CheckResult check = Check();
    EXPECT_EQ(check.count, 0);
    // With the blocking directory removed, the check finds three complete but unlisted files,
    // matches them to the version list and adopts them, so nothing is downloaded a second time.
    EXPECT_EQ(check.moved, 3);
}

}  // namespace
