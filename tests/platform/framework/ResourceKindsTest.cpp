/*
 * Loads sprites, textures, materials, audio clips, fonts, templates and scenes through the
 * resource module and checks what object or failure status each request gives. Requests are queued
 * with callbacks, and the fixture steps the engine one frame to turn such a request into a
 * returned result. Files are written either to the content folder, as shipped, or to the
 * persistent folder, as updated, and the resource mode decides whether the second is consulted.
 * Loaded assets are held by reference count, so tests that need a fresh read from disk must unload
 * first.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/assets/AudioClip.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/templates/Templates.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/SceneModule.h"
#include "platform/framework/TemplateAsset.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/support/FrameworkHarness.h"
#include "tests/support/TempContent.h"

namespace {

using fw::AssetType;
using fw::LoadResourceStatus;

struct Done {
    LoadResourceStatus status;
    std::shared_ptr<eng::Asset> asset;
};

class ResourceKindsTest : public ::testing::Test {
protected:
    testsupport::FrameworkHarness h{testsupport::FrameworkSetup().NoGameEntry()};
    fw::ResourceModule* res = fw::Modules::Get<fw::ResourceModule>();
    std::vector<Done> done;

    // Turns the callback interface into a plain return value: queues one request, runs one frame
    // and hands back what the callback stored. It relies on a load completing on the next frame.
    Done LoadNow(const std::string& name, AssetType type) {
        fw::ResourceModule::LoadAssetCallbacks cb;
        cb.onSuccess = [this](const std::string&, const std::shared_ptr<eng::Asset>& a, float, const std::any&) {
            done.push_back({LoadResourceStatus::Success, a});
        };
        cb.onFailure = [this](const std::string&, LoadResourceStatus s, const std::string&, const std::any&) {
            done.push_back({s, nullptr});
        };
        // Dropping earlier results lets the size check below prove that this request called back
        // exactly once.
        done.clear();
        res->LoadAsset(name, type, 0, std::move(cb));
        h.Step();
        EXPECT_EQ(done.size(), 1u) << name;
        return done.empty() ? Done{LoadResourceStatus::NotReady, nullptr} : done[0];
    }
    // Puts a file in the persistent folder, at the same relative path that the content folder
    // uses. ASSERT_TRUE returns only from this helper, so the calling test goes on after a failed
    // write, though it is marked as failed.
    void AddUpdated(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(h.Content().PersistentRoot() + "/" + path).parent_path());
        ASSERT_TRUE(fw::AtomicFile::Write(h.Content().PersistentRoot() + "/" + path, bytes));
    }
};

TEST_F(ResourceKindsTest, APngAskedForAsASpriteFollowsItsMetaFile) {
    h.Content().AddPng("Assets/whole.png", 32, 16);
    h.Content().AddPng("Assets/cut.png", 32, 16);
    h.Content().AddText("Assets/cut.png.meta.json", R"({"rect": [4, 2, 8, 6], "pivot": [0, 1]})");
    h.Content().AddPng("Assets/plain.png", 8, 8);
    h.Content().AddText("Assets/plain.png.meta.json", R"({"textureType": "Texture"})");
    h.Content().AddPng("Assets/bad.png", 8, 8);
    // The image is 8 by 8, so a 99 by 99 rectangle does not fit in it and the sprite request must
    // fail with AssetError.
    h.Content().AddText("Assets/bad.png.meta.json", R"({"rect": [0, 0, 99, 99]})");

    auto whole = std::dynamic_pointer_cast<eng::Sprite>(LoadNow("Assets/whole.png", AssetType::Sprite).asset);
    ASSERT_TRUE(whole);
    // With no meta file the sprite covers the whole 32 by 16 image and has its pivot in the
    // centre.
    EXPECT_EQ(whole->Rect(), base::Rect(0, 0, 32, 16));
    EXPECT_EQ(whole->Pivot(), base::Vector2(0.5f, 0.5f));
    EXPECT_EQ(whole->Path(), "Assets/whole.png");
    auto cut = std::dynamic_pointer_cast<eng::Sprite>(LoadNow("Assets/cut.png", AssetType::Sprite).asset);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Rect(), base::Rect(4, 2, 8, 6));
    EXPECT_EQ(cut->Pivot(), base::Vector2(0, 1));
    // The meta file's own choice: a sprite request gets the texture (the callers' type error).
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Texture>(LoadNow("Assets/plain.png", AssetType::Sprite).asset));
    EXPECT_EQ(LoadNow("Assets/bad.png", AssetType::Sprite).status, LoadResourceStatus::AssetError);
    // A texture is still a texture, and a sprite is only asked of a PNG.
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Texture>(LoadNow("Assets/whole.png", AssetType::Texture).asset));
    h.Content().AddText("Assets/a.txt", "x");
    EXPECT_EQ(LoadNow("Assets/a.txt", AssetType::Sprite).status, LoadResourceStatus::TypeError);
}

TEST_F(ResourceKindsTest, TheCacheIsKeyedByPathAndKindAndAnswersWithoutTheFile) {
    std::string file = h.Content().AddPng("Assets/p.png", 4, 4);
    Done sprite = LoadNow("Assets/p.png", AssetType::Sprite);
    Done texture = LoadNow("Assets/p.png", AssetType::Texture);
    ASSERT_TRUE(std::dynamic_pointer_cast<eng::Sprite>(sprite.asset));
    ASSERT_TRUE(std::dynamic_pointer_cast<eng::Texture>(texture.asset));
    // The count is per path, summed over kinds: one sprite plus one texture.
    EXPECT_EQ(res->RefCount("Assets/p.png"), 2);
    // Gone from the disk, both are still answered from what is held.
    std::filesystem::remove(file);
    EXPECT_EQ(LoadNow("Assets/p.png", AssetType::Sprite).asset, sprite.asset);
    // Any selects the texture for a PNG, so this request shares the texture's entry and not the
    // sprite's.
    EXPECT_EQ(LoadNow("Assets/p.png", AssetType::Any).asset, texture.asset);
    // The two cached answers count as well: two sprite references and two texture references make
    // 4.
    EXPECT_EQ(res->RefCount("Assets/p.png"), 4);
    res->UnloadAsset(sprite.asset);
    res->UnloadAsset(sprite.asset);
    // Both sprite references are returned, so the sprite entry is forgotten and a new request
    // needs the file, which is gone. The shared_ptr still held in this test does not keep the
    // entry alive; the count decides. The texture entry keeps its own two references and still
    // answers.
    EXPECT_EQ(LoadNow("Assets/p.png", AssetType::Sprite).status, LoadResourceStatus::NotExist);
    EXPECT_EQ(LoadNow("Assets/p.png", AssetType::Texture).asset, texture.asset);
}

TEST_F(ResourceKindsTest, MaterialsLoadFromMatFilesAndAreShared) {
    h.Content().AddText("Assets/UI/Gray.mat", R"({"floats": {"_GrayScale": 0.5}, "colors": {"_Color": [1, 0, 0, 1]}})");
    // A string where a number is expected makes the whole material fail with AssetError.
    h.Content().AddText("Assets/UI/Broken.mat", R"({"floats": {"_GrayScale": "high"}})");
    auto gray = std::dynamic_pointer_cast<eng::Material>(LoadNow("Assets/UI/Gray.mat", AssetType::Material).asset);
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->Name(), "Gray");
    EXPECT_FLOAT_EQ(gray->GetFloat("_GrayScale"), 0.5f);
    EXPECT_EQ(gray->MainColor(), base::Color(1, 0, 0, 1));
    // This changes the one shared object. The next load returns the same pointer, so every holder
    // of the material sees 1.2 and not the 0.5 from the file.
    gray->SetFloat("_GrayScale", 1.2f);
    auto again = std::dynamic_pointer_cast<eng::Material>(LoadNow("Assets/UI/Gray.mat", AssetType::Material).asset);
    EXPECT_EQ(again, gray);
    EXPECT_EQ(LoadNow("Assets/UI/Broken.mat", AssetType::Material).status, LoadResourceStatus::AssetError);
}

// Clips, fonts and the assets a template's fields name follow the resource mode as texts do.
TEST_F(ResourceKindsTest, UpdatableModeReadsEveryAssetFileFromTheReadWriteFolderFirst) {
    h.Content().AddText("Assets/a.ogg", "shipped");
    h.Content().AddText("Assets/a.ogg.meta.json", R"({"length": 1})");
    AddUpdated("Assets/a.ogg", "updated");
    AddUpdated("Assets/a.ogg.meta.json", R"({"length": 2})");
    AddUpdated("Assets/new.ogg", "only updated");
    AddUpdated("Assets/new.ogg.meta.json", R"({"length": 3})");
    AddUpdated("Assets/F.otf", "font");
    h.Content().AddPng("Assets/S/atlas.png", 64, 64);
    h.Content().AddText("Assets/S/atlas.mat", "{}");
    // NAME is a placeholder for the animation name, by which the shipped and updated skeletons are
    // told apart later. Each replace works on a temporary copy, so skel keeps the placeholder at
    // the same position for the second file.
    std::string skel = R"({"slots": [{"name": "body", "attachment": "a"}], "atlas": {"texture": "Assets/S/atlas.png",
        "material": "Assets/S/atlas.mat"}, "animations": [{"name": "NAME", "duration": 1}]})";
    h.Content().AddText("Assets/S/x.skel.json", std::string(skel).replace(skel.find("NAME"), 4, "shipped"));
    AddUpdated("Assets/S/x.skel.json", std::string(skel).replace(skel.find("NAME"), 4, "updated"));
    h.Content().AddText("Assets/S/X.prefab", R"({"name": "X", "components": [{"type": "SkeletonAnimation",
        "fields": {"skeletonDataAsset": {"asset": "Assets/S/x.skel.json"}}}]})");

    // Unloads the clip at once, so that the next call reads the files again instead of being
    // answered from the cache. The result is -1 when no clip came back.
    auto clipLength = [&](const char* path) {
        auto clip = std::dynamic_pointer_cast<eng::AudioClip>(LoadNow(path, AssetType::AudioClip).asset);
        if (clip) res->UnloadAsset(clip);
        return clip ? clip->Length() : -1.0;
    };
    // Goes from template to skeleton data by instantiating the tree, since the skeleton is named
    // only in a component field. The returned text shows how far it got: no template, no data, or
    // the name of the first animation.
    auto skeletonAnimation = [&]() -> std::string {
        auto tree = std::dynamic_pointer_cast<fw::TemplateAsset>(LoadNow("Assets/S/X.prefab", AssetType::Template).asset);
        if (!tree) return "no template";
        res->UnloadAsset(tree);
        // The local shared_ptr keeps the template alive here although its counted reference has
        // already been given back.
        eng::GameObject* x = eng::Templates::Instantiate(tree->Tree(), nullptr);
        auto* animation = x ? x->GetComponent<skel::SkeletonAnimation>() : nullptr;
        const skel::SkeletonData* data = animation ? animation->GetSkeletonData() : nullptr;
        return data ? data->Animations().at(0).name : "no data";
    };

    // The mode has not been changed yet, so updated files are ignored: a.ogg has the shipped
    // length 1, and new.ogg and F.otf, which exist only as updates, are not found.
    EXPECT_EQ(clipLength("Assets/a.ogg"), 1.0);
    EXPECT_EQ(clipLength("Assets/new.ogg"), -1.0);
    EXPECT_EQ(LoadNow("Assets/F.otf", AssetType::Font).status, LoadResourceStatus::NotExist);
    EXPECT_EQ(skeletonAnimation(), "shipped");

    res->SetResourceMode(fw::ResourceMode::Updatable);
    // The length comes from the meta file, so 2 shows that the updated meta file was read, not
    // just the updated clip.
    EXPECT_EQ(clipLength("Assets/a.ogg"), 2.0);
    EXPECT_EQ(clipLength("Assets/new.ogg"), 3.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<eng::Font>(LoadNow("Assets/F.otf", AssetType::Font).asset));
    EXPECT_EQ(skeletonAnimation(), "updated");
    // The atlas is only shipped: the content copy serves.
    h.Content().AddText("Assets/S/atlas.mat", "not json");
    // The updated skeleton still depends on the shipped atlas material, so breaking that material
    // leaves the component without data. It also shows that the skeleton data from the previous
    // call is not simply reused.
    EXPECT_EQ(skeletonAnimation(), "no data");
}

TEST_F(ResourceKindsTest, AnUpdatedSceneComesFromTheReadWriteFolder) {
    h.Content().AddText("Assets/Level.scene", R"({"roots": [{"name": "Shipped"}]})");
    AddUpdated("Assets/Level.scene", R"({"roots": [{"name": "Updated"}]})");
    res->SetResourceMode(fw::ResourceMode::Updatable);
    fw::Modules::Get<fw::SceneModule>()->LoadScene("Assets/Level.scene", 0, {});
    // A scene may need several frames to appear, so the wait is bounded at 30 instead of assuming
    // the single frame that LoadNow uses.
    ASSERT_TRUE(h.Engine().StepUntil([] { return eng::GameObject::Find("Updated") != nullptr; }, 30));
    EXPECT_EQ(eng::GameObject::Find("Shipped"), nullptr);
}

}  // namespace
