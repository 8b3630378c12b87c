/*
 * Runs ResExtension from C++ and from Lua against a small content tree that the fixture writes,
 * then checks the sprites, materials, log lines and events that result. A load only finishes when
 * the harness steps, so a test queues its loads, calls h.Step() and then looks. The event handler
 * collects what it hears in a file-wide list, which the fixture empties before each test. Pictures
 * have distinct sizes, so a size read back from an object shows which file was loaded. The
 * skeleton fixture builds on the first one and adds an animated object made from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/ResourceModule.h"
#include "platform/framework/UIForm.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "scripting/ResExtension.h"
#include "scripting/SpriteLoadedEventArgs.h"
#include "shell/GameEntry.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::ResExtension;
using GameMain::Runtime::SpriteLoadedEventArgs;

const std::string kSprites = "Assets/GameMain/UI/UISprites/";

// Kept outside the fixture because the handler is a plain function and has no object to write to.
std::vector<std::pair<std::string, std::string>> g_Loaded;  // (form name, full path) of each event
// The cast relies on the handler being subscribed under SpriteLoadedEventArgs::EventId only.
void OnSpriteLoaded(const void*, const fw::GameEventArgs& e) {
    const auto& loaded = static_cast<const SpriteLoadedEventArgs&>(e);
    g_Loaded.emplace_back(loaded.formName, loaded.fullName);
}

class ResExtensionTest : public ::testing::Test {
protected:
    // The member h is constructed before this body runs, so the event module and the content
    // folder already exist here.
    ResExtensionTest() {
        g_Loaded.clear();
        GameEntry::Event()->Subscribe(SpriteLoadedEventArgs::EventId, &OnSpriteLoaded);
        // Each file's size tells which path was asked for.
        Png("A/B.png", 10, 20);
        Png("B.png", 30, 40);
        Png("Default.png", 50, 60);
        Png("Plain.png", 16, 8);
        // Declares the picture to be a plain texture, so a request for a sprite is handed a
        // texture instead. The type error test depends on this.
        Content().AddText(kSprites + "Plain.png.meta.json", R"({"textureType": "Texture"})");
    }
    // Runs before h is destroyed, while the event module is still there. The arguments repeat
    // those of Subscribe so that the same handler is removed.
    ~ResExtensionTest() override { GameEntry::Event()->Unsubscribe(SpriteLoadedEventArgs::EventId, &OnSpriteLoaded); }

    testsupport::TempContent& Content() { return h.Framework().Content(); }
    void Png(const std::string& name, int w, int hgt) { Content().AddPng(kSprites + name, w, hgt); }
    eng::Image* NewImage(eng::Transform* parent = nullptr) {
        auto* image = eng::GameObject::Create("Icon", parent)->AddComponent<eng::Image>();
        // One by one is a marker: a load that applies the native size overwrites it, and a load
        // that does not leaves it in place.
        image->GetRectTransform()->SetSizeDelta({1, 1});
        return image;
    }
    // Matches part of a line, so a short text counts all error lines that contain it and a longer
    // one narrows the count.
    int Errors(const std::string& text) { return h.Logs().Count(base::LogLevel::Error, text); }
    // Gives (-1, -1) when there is no sprite, a size no picture can have, so a missing sprite
    // fails a comparison instead of crashing it.
    base::Vector2 SpriteSize(const eng::Image* image) {
        return image->GetSprite() ? image->GetSprite()->Size() : base::Vector2(-1, -1);
    }

    testsupport::ScriptHarness h;
};

// The same two words mean different files in the two forms. For the image, "A" then "B" gives
// A/B.png, which is 10 by 20. An empty second part adds no separator, so "B" alone gives B.png, 30
// by 40.
TEST_F(ResExtensionTest, NamesAndParentsMakeTheSpritePaths) {
    struct Case {
        const char* name;
        const char* parent;
        base::Vector2 size;
    };
    // The image form puts the name first, the callback form the directory first.
    for (const Case& c : {Case{"A", "B", {10, 20}}, Case{"B", "", {30, 40}}}) {
        eng::Image* image = NewImage();
        ResExtension::LoadSprite(image, c.name, c.parent, false, "");
        h.Step();
        EXPECT_EQ(SpriteSize(image), c.size) << c.name << "/" << c.parent;
    }
    // Here 'B' with directory 'A' also gives A/B.png. A nil directory counts the same as an empty
    // one, hence 30x40 twice. The joined string also fixes that the callbacks run in the order of
    // the calls.
    h.Run("R = GameMain.Runtime.ResExtension sizes = {} "
          "local function keep(s) sizes[#sizes + 1] = s.rect.width .. 'x' .. s.rect.height end "
          "R.LoadSprite('B', 'A', keep) R.LoadSprite('B', '', keep) R.LoadSprite('B', nil, keep)");
    h.Step();
    EXPECT_EQ(h.Eval<std::string>("return table.concat(sizes, ' ')"), "10x20 30x40 30x40");
    h.Run("sizes = nil");
}

// Covers three outcomes with native size requested each time: the first name is found, only the
// default is found, or neither is.
TEST_F(ResExtensionTest, ADefaultNameIsLoadedOnceWithoutNativeSizeAndBothFailingLogOnce) {
    eng::Image* native = NewImage();
    ResExtension::LoadSprite(native, "B", "", true, "Default");
    eng::Image* fallback = NewImage();
    ResExtension::LoadSprite(fallback, "Missing", "", true, "Default");
    eng::Image* neither = NewImage();
    ResExtension::LoadSprite(neither, "Missing", "", true, "AlsoMissing");
    // More than one step, to leave time for a default that is loaded after the first name has
    // failed.
    h.Step(3);
    EXPECT_EQ(native->GetRectTransform()->SizeDelta(), base::Vector2(30, 40));
    EXPECT_EQ(SpriteSize(fallback), base::Vector2(50, 60));
    // The size is still the marker although native size was requested: it applies to the named
    // picture, not to the default standing in for it.
    EXPECT_EQ(fallback->GetRectTransform()->SizeDelta(), base::Vector2(1, 1));
    // With a default given, the first failure is silent, and the error line names the default
    // instead. The total of one below also shows that the first two images logged nothing.
    EXPECT_EQ(Errors("Can not Load Texture 'Missing'"), 0);
    EXPECT_EQ(Errors("Can not Load Texture 'AlsoMissing' form '" + kSprites + "AlsoMissing.png' with error message"), 1);
    EXPECT_EQ(Errors("Can not Load Texture"), 1);
    EXPECT_EQ(h.EngineLogs().Count("not found"), 0);  // one line for one failure
    EXPECT_EQ(SpriteSize(neither), base::Vector2(-1, -1));

    // The sprite renderer falls back the same way.
    auto* renderer = eng::GameObject::Create("Tile")->AddComponent<eng::SpriteRenderer>();
    ResExtension::LoadSpriteRenderer(renderer, "Missing", "", true, "Default");
    // Uses the renderer that the line above gave a default. Both names fail here, and the check
    // for 50 by 60 shows that a failed load does not clear the sprite already set.
    ResExtension::LoadSpriteRenderer(renderer, "Missing", "", true, "AlsoMissing");
    h.Step(3);
    EXPECT_EQ(renderer->GetSprite()->Size(), base::Vector2(50, 60));
    EXPECT_EQ(Errors("Can not Load SpriteRenderer 'AlsoMissing'"), 1);
}

// A texture is accepted in place of a sprite: a sprite covering all of it is made, with its pivot
// at (0, 0), and an error line is still written.
TEST_F(ResExtensionTest, ATextureDeliveredForASpriteBecomesAWholeTextureSpriteWithTheTypeErrorLine) {
    eng::Image* image = NewImage();
    ResExtension::LoadSprite(image, "Plain", "", true, "");
    h.Run("got = nil GameMain.Runtime.ResExtension.LoadSprite('Plain', '', function(s) got = s.rect.width end)");
    h.Step();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Rect(), base::Rect(0, 0, 16, 8));
    EXPECT_EQ(image->GetSprite()->Pivot(), base::Vector2(0, 0));
    // The native size is applied on this path too, so the marker of 1 by 1 becomes 16 by 8.
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), base::Vector2(16, 8));
    EXPECT_EQ(h.Eval<int>("return got"), 16);
    // Two lines, one from the image form and one from the callback form.
    EXPECT_EQ(Errors("LoadSprite Type Error  asset = 'Plain',  assetName =  '" + kSprites + "Plain.png'."), 2);
}

// The two destroyed images cover the sprite path ("B") and the texture path ("Plain"). Nothing is
// asserted about them directly; their completions must run through without touching the dead
// objects and without firing an event.
TEST_F(ResExtensionTest, ADestroyedImageIsLeftAloneInBothBranchesAndOnlyFormsGetTheEvent) {
    eng::Image* gone = NewImage();
    eng::Image* goneTyped = NewImage();
    ResExtension::LoadSprite(gone, "B", "", true, "");
    ResExtension::LoadSprite(goneTyped, "Plain", "", true, "");
    // Destroyed after the request and before the first step, so both loads are still pending.
    eng::GameObject::Destroy(gone->GetGameObject());
    eng::GameObject::Destroy(goneTyped->GetGameObject());
    eng::GameObject* form = eng::GameObject::Create("Shop(Clone)");
    form->AddComponent<fw::UIForm>();
    eng::GameObject* panel = eng::GameObject::Create("Panel", form->GetTransform());
    // The form sits two levels above the image, so finding it means climbing past the panel.
    eng::Image* inForm = NewImage(panel->GetTransform());
    eng::Image* outside = NewImage();
    ResExtension::LoadSprite(inForm, "B", "", false, "");
    ResExtension::LoadSprite(outside, "B", "", false, "");
    h.Step(2);
    EXPECT_TRUE(inForm->GetSprite() && outside->GetSprite());
    // Exactly one event for four loads: the image outside a form fires none. The form's name is
    // reported without its "(Clone)" ending.
    EXPECT_EQ(g_Loaded, (std::vector<std::pair<std::string, std::string>>{{"Shop", kSprites + "B.png"}}));
}

TEST_F(ResExtensionTest, ProtocolFilesArriveWhole) {
    // The length is passed because the third byte is zero; without it the string would end after
    // "pb". The five bytes are p, b, 0, 1 and 2.
    Content().AddText("Assets/GameMain/Lua/Web/PB/x.pb", std::string("pb\0\1\2", 5));
    h.Run("R = GameMain.Runtime.ResExtension got = nil R.LoadProto('x.pb', function(b) got = b end) "
          "R.LoadProto('x.pb', function(b) error('bad proto') end) R.LoadProto('none.pb', function() got = 'no' end)");
    h.Step();
    EXPECT_EQ(h.Eval<std::string>("return got"), std::string("pb\0\1\2", 5));
    // A callback that raises an error is caught and logged, and the other load of the same file
    // still delivers its bytes.
    EXPECT_EQ(Errors("LoadProto callback failed"), 1);
    EXPECT_EQ(Errors("bad proto"), 1);
    EXPECT_EQ(Errors("Can not Load Proto 'none.pb' form 'Assets/GameMain/Lua/Web/PB/none.pb' with error message"), 1);
    // The file is let go after both loads, including the one whose callback failed.
    EXPECT_EQ(fw::Modules::Get<fw::ResourceModule>()->RefCount("Assets/GameMain/Lua/Web/PB/x.pb"), 0);
    // The development aid needs its local file; without it the function is not called.
    h.Run("R.LoadProtoTest('x.pb', function() got = 'called' end)");
    h.Step();
    EXPECT_EQ(Errors("'test.bytes' can not be read"), 1);
    // Still the bytes from before, which shows that the function was not called.
    EXPECT_EQ(h.Eval<std::string>("return got"), std::string("pb\0\1\2", 5));
    h.Run("got = nil");
}

// One step carries successes, missing files and a failing callback together, and none of them may
// stop the rest.
TEST_F(ResExtensionTest, ScriptErrorsInTemplateCallbacksAreLoggedAndTheFramesOtherLoadsStillComplete) {
    Content().AddText("Assets/GameMain/Entities/Orc.prefab", R"({"name": "Orc"})");
    Content().AddText("Assets/GameMain/Spine/Hero.prefab", R"({"name": "Hero"})");
    Content().AddText("Assets/GameMain/DataTables/Items.bytes", "id\tname");
    // The failing prefab callback is reported in the engine's own log, so that error is announced
    // here and counted there further down, not through Errors().
    h.Framework().Engine().ExpectEngineErrors(1);
    h.Run("R = GameMain.Runtime.ResExtension log = {} "
          "R.LoadPrefab('Orc', function(o) error('prefab callback fails') end, 'Shop') "
          "R.LoadPrefab('Orc', function(o) log[#log + 1] = o.name end, 'Shop(Clone)') "
          "R.LoadSpine('Hero', function(o) log[#log + 1] = o.name end) "
          "R.LoadPrefab('Nope', function() log[#log + 1] = 'nope' end) "
          "R.LoadText('Items', function(name, asset, duration, ud) log[#log + 1] = name .. ':' .. asset.bytes end, nil) "
          "R.LoadText('None', nil, function(name, status, message) log[#log + 1] = 'status ' .. status end) "
          "R.LoadText('None', nil, nil)");
    // The text loads were requested last but are expected first in the list, so the order between
    // kinds of asset is not the order of the calls. Within the list, the failed text reports
    // status 1, and the load without any callback passes quietly.
    h.Step();
    EXPECT_EQ(h.Eval<std::string>("return table.concat(log, ' ')"),
              "Assets/GameMain/DataTables/Items.bytes:id\tname status 1 Orc Hero");
    EXPECT_EQ(h.Framework().Engine().Logs().Count("prefab callback fails"), 1);
    EXPECT_EQ(Errors("Can not Load Prefab 'Nope' form 'Assets/GameMain/Entities/Nope.prefab' with error message"), 1);
    // Only the completion that got through fired its event.
    EXPECT_EQ(g_Loaded, (std::vector<std::pair<std::string, std::string>>{
                            {"Shop(Clone)", "Assets/GameMain/Entities/Orc.prefab"}}));
    h.Run("log = nil");
}

// Four names go through two functions, so eight loads fail, four for each error text, and no
// callback runs.
TEST_F(ResExtensionTest, UnsafeNamesAreRefusedAsNotThere) {
    h.Run("R = GameMain.Runtime.ResExtension called = 0");
    // Two layers of escaping apply. Lua reads "a\\\\b" as a, one backslash, b, and "a\\0b" as a, a
    // zero byte, b. The C++ string itself holds no zero byte, so it is not cut short.
    for (const char* name : {"../../Configs/BuildInfo", "/etc/passwd", "a\\\\b", "a\\0b"}) {
        h.Run(std::string("R.LoadSprite('") + name + "', '', function() called = called + 1 end) "
              "R.LoadProto('" + name + "', function() called = called + 1 end)");
    }
    h.Step();
    EXPECT_EQ(h.Eval<int>("return called"), 0);
    EXPECT_EQ(Errors("Can not Load sprite"), 4);
    EXPECT_EQ(Errors("Can not Load Proto"), 4);
    // An absolute name lands inside the folder ("…/UISprites//etc/passwd.png") and is merely
    // missing; the others are refused before any file is looked for.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "is refused: it must be a relative path inside the content"), 6);
}

// A pending load holds one reference to the script function. Destroying the resource module must
// give it back even though the callback never runs.
TEST_F(ResExtensionTest, ScriptFunctionsAreReleasedByLoadsStillPendingAtShutdown) {
    int before = h.State().LiveRefCount();
    h.Run("GameMain.Runtime.ResExtension.LoadSprite('B', '', function() end)");
    EXPECT_EQ(h.State().LiveRefCount(), before + 1);
    eng::GameObject::Destroy(fw::Modules::Get<fw::ResourceModule>()->GetGameObject());
    h.Step();
    // The released reference is handed back through a queue, so the queue is worked off before
    // counting.
    h.State().ProcessReleaseQueue();
    EXPECT_EQ(h.State().LiveRefCount(), before);
}

// The file says _GrayScale is 0 while 1.2 is read back, so the value is set by the load and not by
// the file.
TEST_F(ResExtensionTest, MaterialsGreyOutTheSharedMaterialAndGoOnTextAndImage) {
    Content().AddText("Assets/GameMain/UI/Materials/Gray.mat", R"({"floats": {"_GrayScale": 0}})");
    eng::GameObject* label = eng::GameObject::Create("Label");
    auto* text = label->AddComponent<eng::Text>();
    eng::GameObject* icon = NewImage()->GetGameObject();
    ResExtension::LoadMaterial(label, "Gray");
    ResExtension::LoadMaterial(icon, "Gray");
    // Requested after "Gray" for the same icon; the icon must keep the gray material when this one
    // fails.
    ResExtension::LoadMaterial(icon, "Missing");
    h.Run("gray = nil GameMain.Runtime.ResExtension.LoadUIMaterial('Gray', function(m) gray = m:GetFloat('_GrayScale') end) "
          "GameMain.Runtime.ResExtension.LoadUIMaterial('Missing', function() gray = -1 end)");
    h.Step();
    ASSERT_TRUE(text->GetMaterial());
    // Compares identity: both components hold one shared material, so a change through one shows
    // on the other.
    EXPECT_EQ(text->GetMaterial(), icon->GetComponent<eng::Image>()->GetMaterial());
    EXPECT_FLOAT_EQ(text->GetMaterial()->GetFloat("_GrayScale"), 1.2f);
    // The function for 'Missing' would have set -1, so it was not called. The two failures below
    // have different texts, one for each function.
    EXPECT_FLOAT_EQ(h.Eval<float>("return gray"), 1.2f);
    EXPECT_EQ(Errors("Can not Load Material 'Missing' form 'Assets/GameMain/UI/Materials/Missing.mat'"), 1);
    EXPECT_EQ(Errors("Can not Load UI Material form 'Assets/GameMain/UI/Materials/Missing.mat'"), 1);
}

// A skeletal object built from files: slots body and helmet, skins default and knight.
class SpineObjectTest : public ResExtensionTest {
protected:
    // Starts in the knight skin, so the helmet slot shows a 60 by 50 region, the body comes from
    // the default skin and the cape slot stays empty. The giant skin holds two regions of 1000 by
    // 1000 for the packing test.
    SpineObjectTest() {
        Content().AddPng("Assets/S/atlas.png", 2048, 2048);
        Content().AddText("Assets/S/atlas.mat", R"({"floats": {"_Cutoff": 0.4}})");
        Content().AddPng("Assets/GameMain/Skin/Helmet.png", 48, 40);
        Content().AddText("Assets/S/hero.skel.json", R"({
            "slots": [{"name": "body", "attachment": "body"}, {"name": "helmet", "attachment": "helmet"},
                      {"name": "cape"}],
            "skins": [{"name": "default", "attachments": {"body": {"body": {"x": 0, "y": 0, "width": 100, "height": 200}}}},
                      {"name": "knight", "attachments": {"helmet": {"helmet": {"x": 100, "y": 0, "width": 60, "height": 50}}}},
                      {"name": "giant", "attachments": {"helmet": {"helmet": {"x": 0, "y": 0, "width": 1000, "height": 1000}},
                                                        "cape": {"cape": {"x": 1000, "y": 0, "width": 1000, "height": 1000}}}}],
            "atlas": {"texture": "Assets/S/atlas.png", "material": "Assets/S/atlas.mat"},
            "animations": [{"name": "idle", "duration": 1}]})");
        nlohmann::ordered_json tree = {
            {"name", "Hero"},
            {"components",
             {{{"type", "SkeletonAnimation"},
               {"fields", {{"skeletonDataAsset", {{"asset", "Assets/S/hero.skel.json"}}}, {"initialSkinName", "knight"}}}},
              {{"type", "MeshRenderer"}, {"fields", {{"sharedMaterial", {{"asset", "Assets/S/atlas.mat"}}}}}}}}};
        hero = eng::Templates::Instantiate(tree, nullptr);
        animation = hero->GetComponent<skel::SkeletonAnimation>();
    }
    // Returns a bare pointer, null for an empty slot, so tests can compare identity to see whether
    // an attachment was replaced.
    const skel::Attachment* Shown(const char* slot) {
        return animation->GetSkeleton()->SlotAttachment(animation->GetSkeleton()->SlotIndex(slot));
    }

    eng::GameObject* hero = nullptr;
    skel::SkeletonAnimation* animation = nullptr;
};

// The steps build on each other: the merge has to pack the helmet picture loaded first, not the
// one from the knight skin.
TEST_F(SpineObjectTest, ASkinPictureReplacesTheSlotsAttachmentAndMergingPacksTheSkins) {
    ASSERT_TRUE(animation && animation->GetSkeleton());
    ResExtension::LoadSpineSkin(hero, "helmet", "Helmet");
    h.Step();
    ASSERT_TRUE(Shown("helmet"));
    // The picture's own size replaces the 60 by 50 of the skin.
    EXPECT_EQ(Shown("helmet")->region.Size(), base::Vector2(48, 40));
    EXPECT_TRUE(Shown("helmet")->premultipliedAlpha);
    EXPECT_EQ(Shown("helmet")->material, hero->GetComponent<eng::MeshRenderer>()->SharedMaterial());

    ResExtension::MergeSpineSkin(hero);
    EXPECT_EQ(animation->SkinName(), "Repacked skin");
    // After the merge both slots share one texture, no wider than 1024 although the source atlas
    // is 2048. The _Cutoff of 0.4 shows that the settings of the atlas material are carried over.
    auto texture = Shown("body")->texture;
    EXPECT_EQ(Shown("helmet")->texture, texture);
    EXPECT_EQ(Shown("helmet")->region.Size(), base::Vector2(48, 40));
    EXPECT_LE(texture->Width(), 1024);
    EXPECT_FLOAT_EQ(Shown("body")->material->GetFloat("_Cutoff"), 0.4f);

    ResExtension::SetSpineColor(hero, 0.1f, 0.2f, 0.3f, 1);
    // The colour goes into the renderer's property block. The shared material keeps its own
    // _Black, with alpha 0, so other objects using it are not tinted.
    EXPECT_EQ(hero->GetComponent<eng::MeshRenderer>()->GetPropertyBlock().GetColor("_Black"), base::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(hero->GetComponent<eng::MeshRenderer>()->SharedMaterial()->GetColor("_Black").a, 0);
}

// Each bad call must write its own line exactly once, and the helmet attachment must stay the same
// object.
TEST_F(SpineObjectTest, BadTargetsAndNamesAreOneErrorLineAndChangeNothing) {
    const skel::Attachment* before = Shown("helmet");
    ResExtension::LoadSpineSkin(hero, "tail", "Helmet");   // no such slot
    ResExtension::LoadSpineSkin(hero, "cape", "Helmet");   // a slot without an attachment
    ResExtension::LoadSpineSkin(hero, "helmet", "None");   // no such picture
    ResExtension::LoadSpineSkin(nullptr, "helmet", "Helmet");
    ResExtension::SwitchSpineSkin(hero, "wizard");
    ResExtension::SetSpineColor(nullptr, 1, 1, 1, 1);
    ResExtension::MergeSpineSkin(eng::GameObject::Create("Plain"));
    h.Step();
    EXPECT_EQ(Shown("helmet"), before);
    EXPECT_EQ(animation->SkinName(), "knight");
    for (const char* line : {"has no slot 'tail'", "the slot 'cape' of 'Hero' has no attachment",
                             "Can not Load SpineSkin 'None' with error message", "the skeleton object is nil or destroyed",
                             "'Hero' has no skin 'wizard'", "is nil or has no mesh renderer", "'Plain' has no skeleton"})
        EXPECT_EQ(Errors(line), 1) << line;

    // A set that does not fit 1024 pixels square leaves the skeleton as it was.
    ResExtension::SwitchSpineSkin(hero, "giant");
    animation->initialSkinName = "giant";
    // Two squares of 1000 cannot fit side by side or above each other in 1024, so the merge gives
    // up and the skin name stays "giant" instead of "Repacked skin".
    ResExtension::MergeSpineSkin(hero);
    EXPECT_EQ(animation->SkinName(), "giant");
    EXPECT_EQ(Errors("do not fit one texture; it keeps its skin"), 1);

    // Destroyed before the picture arrives.
    ResExtension::LoadSpineSkin(hero, "helmet", "Helmet");
    eng::GameObject::Destroy(hero);
    h.Step();
    // Two in total: one from the null object near the top of this test and one from this load,
    // which finds its target gone on completion.
    EXPECT_EQ(Errors("the skeleton object is nil or destroyed"), 2);
}

}  // namespace
