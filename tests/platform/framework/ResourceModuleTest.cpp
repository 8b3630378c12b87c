/*
 * Checks the request queue, the failure statuses, the reference counts and the folder order of the
 * resource module, mostly with small text files. A request only queues work; callbacks run during
 * a later engine step and append to a shared list in the order of completion. Tests read that list
 * after stepping and compare it by position, by frame number or by the integer each request
 * carried. Without a change of latency a request completes on the frame after the one it was made
 * in.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/assets/AudioClip.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/TemplateAsset.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using fw::AssetType;
using fw::LoadResourceStatus;

// One completed load, as the callbacks saw it.
struct Done {
    std::string name;
    LoadResourceStatus status;
    std::shared_ptr<eng::Asset> asset;
    // The engine frame in which the callback ran, not the one in which the load was requested.
    int64_t frame;
    int userData;
};

class ResourceModuleTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry()};
    fw::ResourceModule* res = fw::Modules::Get<fw::ResourceModule>();
    std::vector<Done> done;

    // Queues a request and returns at once; nothing is added to done until the engine is stepped.
    // The integer travels through std::any and must come back as an int, because any_cast throws
    // on another type.
    void Load(const std::string& name, AssetType type = AssetType::Any, int priority = 0, int userData = 0) {
        fw::ResourceModule::LoadAssetCallbacks cb;
        cb.onSuccess = [this](const std::string& n, const std::shared_ptr<eng::Asset>& a, float, const std::any& ud) {
            done.push_back({n, LoadResourceStatus::Success, a, eng::Time::Frame(), std::any_cast<int>(ud)});
        };
        cb.onFailure = [this](const std::string& n, LoadResourceStatus s, const std::string&, const std::any& ud) {
            done.push_back({n, s, nullptr, eng::Time::Frame(), std::any_cast<int>(ud)});
        };
        res->LoadAsset(name, type, priority, std::move(cb), userData);
    }
};

TEST_F(ResourceModuleTest, CompletesOnALaterFrameByPriorityThenRequestOrder) {
    h.Content().AddText("Assets/a.txt", "A");
    // Moves to frame 1, so the requests below are made in frame 1 and complete in frame 2.
    h.Step();
    Load("Assets/a.txt", AssetType::Text, 10, 1);
    Load("Assets/a.txt", AssetType::Text, 50, 2);
    Load("Assets/a.txt", AssetType::Text, 10, 3);
    Load("Assets/a.txt", AssetType::Text, 50, 4);
    EXPECT_TRUE(done.empty());
    h.Step();
    ASSERT_EQ(done.size(), 4u);
    std::vector<int> order;
    for (const Done& d : done) order.push_back(d.userData);
    // Higher priority goes first and equal priorities keep their request order: 2 and 4 at
    // priority 50, then 1 and 3 at priority 10.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(done[0].frame, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TextAsset>(done[0].asset)->Text(), "A");

    res->SetLoadLatencyFrames(3);
    done.clear();
    Load("Assets/a.txt");
    h.Step(2);
    EXPECT_TRUE(done.empty());
    h.Step();
    ASSERT_EQ(done.size(), 1u);
    // The request was made in frame 2 with a latency of 3, so it completes in frame 5 and the two
    // steps before that deliver nothing.
    EXPECT_EQ(done[0].frame, 5);
}

TEST_F(ResourceModuleTest, LoadsAskedForInsideACompletionWaitForTheNextFrame) {
    h.Content().AddText("Assets/a.txt", "A");
    fw::ResourceModule::LoadAssetCallbacks cb;
    // The outer request records nothing itself. Only the inner load, queued while completions are
    // being delivered, writes to done.
    cb.onSuccess = [this](const std::string&, const std::shared_ptr<eng::Asset>&, float, const std::any&) {
        Load("Assets/a.txt", AssetType::Text, 0, 9);
    };
    res->LoadAsset("Assets/a.txt", AssetType::Text, 0, std::move(cb));
    h.Step();
    // Frame 1 delivered the outer load, which queued the inner one. Had the inner one completed in
    // the same pass, done would already hold an entry, and a callback that reloads itself could
    // keep a frame from ending.
    EXPECT_TRUE(done.empty());
    h.Step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].frame, 2);
}

TEST_F(ResourceModuleTest, FailuresCarryTheirStatus) {
    h.Content().AddText("Assets/Music/ok.ogg", "");
    h.Content().AddText("Assets/Music/ok.ogg.meta.json", R"({"length": 2.5})");
    h.Content().AddText("Assets/Music/nometa.ogg", "");
    h.Content().AddText("Assets/UI/good.prefab", R"({"name":"A","components":[{"type":"X","fields":{"f":{"asset":"Assets/Music/ok.ogg"}}}]})");
    // The missing file is named by a component of a child object, so dependencies have to be
    // collected through the whole tree, not just from the root.
    h.Content().AddText("Assets/UI/broken.prefab", R"({"name":"A","children":[{"components":[{"type":"X","fields":{"f":{"asset":"Assets/none.png"}}}]}]})");
    h.Content().AddText("Assets/UI/bad.prefab", "{");
    h.Content().AddText("Assets/x.unknown", "?");
    h.Content().AddText("Assets/forced.txt", "F");
    // The file exists and would load, so the NotReady expected below can come only from this
    // forced result.
    res->ForceResult("Assets/forced.txt", LoadResourceStatus::NotReady);
    struct Case {
        const char* path;
        AssetType type;
        LoadResourceStatus status;
    };
    const Case cases[] = {
        {"Assets/Music/ok.ogg", AssetType::AudioClip, LoadResourceStatus::Success},
        {"Assets/UI/good.prefab", AssetType::Template, LoadResourceStatus::Success},
        {"Assets/missing.txt", AssetType::Text, LoadResourceStatus::NotExist},
        {"../outside.txt", AssetType::Any, LoadResourceStatus::NotExist},
        {"/etc/passwd", AssetType::Any, LoadResourceStatus::NotExist},
        {"", AssetType::Any, LoadResourceStatus::NotExist},
        {"Assets/forced.txt", AssetType::Text, LoadResourceStatus::NotReady},
        {"Assets/UI/broken.prefab", AssetType::Template, LoadResourceStatus::DependencyError},
        {"Assets/Music/ok.ogg", AssetType::Text, LoadResourceStatus::TypeError},
        {"Assets/Music/nometa.ogg", AssetType::AudioClip, LoadResourceStatus::AssetError},
        {"Assets/UI/bad.prefab", AssetType::Any, LoadResourceStatus::AssetError},
        {"Assets/x.unknown", AssetType::Any, LoadResourceStatus::AssetError},
    };
    // All requests have the same priority and so complete in the order of the table, which is why
    // results can be matched to cases by index below. Reordering the first two cases would break
    // the checks on done[0] and done[1].
    for (const Case& c : cases) Load(c.path, c.type);
    h.Step();
    ASSERT_EQ(done.size(), std::size(cases));
    for (size_t i = 0; i < done.size(); ++i) {
        EXPECT_EQ(done[i].name, cases[i].path);
        EXPECT_EQ(done[i].status, cases[i].status) << cases[i].path;
    }
    EXPECT_DOUBLE_EQ(std::dynamic_pointer_cast<eng::AudioClip>(done[0].asset)->Length(), 2.5);
    auto prefab = std::dynamic_pointer_cast<fw::TemplateAsset>(done[1].asset);
    ASSERT_TRUE(prefab);
    // The dependency list holds the path named by the component's asset field, here a single clip.
    EXPECT_EQ(prefab->Dependencies(), (std::vector<std::string>{"Assets/Music/ok.ogg"}));
    EXPECT_EQ(prefab->Tree()["name"], "A");

    // Setting Success replaces the forced NotReady, and the same path then loads.
    res->ForceResult("Assets/forced.txt", LoadResourceStatus::Success);
    done.clear();
    Load("Assets/forced.txt");
    h.Step();
    EXPECT_EQ(done.at(0).status, LoadResourceStatus::Success);
}

TEST_F(ResourceModuleTest, LoadsShareOneAssetAndUnloadCountsDown) {
    h.Content().AddText("Assets/a.txt", "A");
    Load("Assets/a.txt");
    Load("Assets/a.txt");
    h.Step();
    ASSERT_EQ(done.size(), 2u);
    // Two requests for one path give the same object but count as two references, so each of them
    // needs its own unload.
    EXPECT_EQ(done[0].asset, done[1].asset);
    EXPECT_EQ(res->RefCount("Assets/a.txt"), 2);
    res->UnloadAsset(done[0].asset);
    EXPECT_EQ(res->RefCount("Assets/a.txt"), 1);
    res->UnloadAsset(done[1].asset);
    EXPECT_EQ(res->RefCount("Assets/a.txt"), 0);
    // A third unload for two loads finds no entry left, and this surplus call results in a
    // warning.
    res->UnloadAsset(done[1].asset);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "there is nothing to unload"), 1);

    // Once forgotten, the file is read again.
    h.Content().AddText("Assets/a.txt", "B");
    // Also releases the last pointers this list held to the old asset, which the module has
    // already forgotten.
    done.clear();
    Load("Assets/a.txt");
    h.Step();
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TextAsset>(done.at(0).asset)->Text(), "B");
}

TEST_F(ResourceModuleTest, UpdatableModeReadsTheReadWriteFolderFirst) {
    h.Content().AddText("Assets/a.txt", "shipped");
    h.Content().AddText("Assets/b.txt", "shipped b");
    std::filesystem::create_directories(h.Content().PersistentRoot() + "/Assets");
    ASSERT_TRUE(fw::AtomicFile::Write(h.Content().PersistentRoot() + "/Assets/a.txt", "updated"));
    Load("Assets/a.txt");
    h.Step();
    // An updated copy is already on disk, but without the updatable mode the shipped one is read.
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TextAsset>(done.at(0).asset)->Text(), "shipped");
    // Gives back the only reference. If the shipped text stayed cached, the load after the mode
    // change would be answered from memory and not show which folder is read.
    res->UnloadAsset(done[0].asset);

    res->SetResourceMode(fw::ResourceMode::Updatable);
    // The variant is stored and reported back, and setting it does not change which files the two
    // loads below find.
    res->SetCurrentVariant("zh-tw");
    EXPECT_EQ(res->CurrentVariant(), "zh-tw");
    done.clear();
    Load("Assets/a.txt");
    Load("Assets/b.txt");
    h.Step();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TextAsset>(done[0].asset)->Text(), "updated");
    // There is no updated b.txt, so the search falls back to the content folder for this file
    // alone.
    EXPECT_EQ(std::dynamic_pointer_cast<eng::TextAsset>(done[1].asset)->Text(), "shipped b");
}

}  // namespace
