/*
 * Checks what Lua scripts can read, set and hear on engine objects that C++ created. The first
 * test builds a skeleton from JSON and follows its animation through script handlers. The second
 * loads a sprite through a script call and compares both sides.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "tests/support/ScriptHarness.h"

namespace {

// The object is created before the handlers are set, yet the start is heard, so it is raised
// during a later step.
TEST(SkeletonBindings, ScriptsReadTheAnimationAndSkinAndHearStartsAndCompletions) {
    testsupport::ScriptHarness h;
    h.Framework().Content().AddPng("Assets/S/a.png", 64, 64);
    h.Framework().Content().AddText("Assets/S/a.mat", "{}");
    h.Framework().Content().AddText("Assets/S/a.skel.json",
                                    R"({"slots": [], "skins": [{"name": "red"}], "atlas": {"texture": "Assets/S/a.png",
                                        "material": "Assets/S/a.mat"}, "animations": [{"name": "wave", "duration": 0.1}]})");
    nlohmann::ordered_json tree = {
        {"name", "Waver"},
        {"components",
         {{{"type", "SkeletonAnimation"},
           {"fields", {{"skeletonDataAsset", {{"asset", "Assets/S/a.skel.json"}}}, {"initialSkinName", "red"},
                       {"AnimationName", "wave"}}}}}}};
    eng::Templates::Instantiate(tree, nullptr);
    h.Run("A = Engine.GameObject.Find('Waver'):GetComponent(Skeleton.SkeletonAnimation) heard = {} "
          "A.onStart = function(name) heard[#heard + 1] = 'start ' .. name end "
          "A.onComplete = function(name) heard[#heard + 1] = 'complete ' .. name end");
    EXPECT_EQ(h.Eval<std::string>("return A.AnimationName .. ' ' .. A.SkinName"), "wave red");
    // The template may set the animation name, but a script may only read it.
    EXPECT_NE(h.ErrorOf("A.AnimationName = 'x'").find("read-only"), std::string::npos);
    // The refused value does not displace the handler set earlier, since "start wave" is still
    // heard below.
    EXPECT_NE(h.ErrorOf("A.onStart = 3").find("onStart takes a function, a delegate or nil"), std::string::npos);
    // Ten steps take the animation past its duration of 0.1. The list then holds one start and one
    // completion, in that order.
    h.Step(10);
    EXPECT_EQ(h.Eval<std::string>("return table.concat(heard, ', ')"), "start wave, complete wave");
    // A bone follower takes the skeleton from scripts too.
    h.Run("F = Engine.GameObject.Find('Waver'):GetComponent(Skeleton.BoneFollow)");
    // The object has no such component, and the lookup must give a value that compares equal to
    // nil in Lua.
    EXPECT_TRUE(h.Eval<bool>("return F == nil"));
    h.Run("A.onStart = nil A.onComplete = nil A = nil F = nil heard = nil");
}

TEST(SkeletonBindings, AssetsCrossAsTheirOwnClasses) {
    testsupport::ScriptHarness h;
    h.Framework().Content().AddPng("Assets/GameMain/UI/UISprites/Icon.png", 24, 12);
    auto* image = eng::GameObject::Create("Holder")->AddComponent<eng::Image>();
    // An image as first argument selects the image form. Nil for the directory and for the default
    // name is accepted.
    h.Run("I = Engine.GameObject.Find('Holder'):GetComponent(Engine.UI.Image) "
          "GameMain.Runtime.ResExtension.LoadSprite(I, 'Icon', nil, false, nil)");
    h.Step();
    ASSERT_TRUE(image->GetSprite());
    // The sprite's name is the file name without folder or extension.
    EXPECT_EQ(h.Eval<std::string>("local s = I.sprite return s.name .. ' ' .. s.rect.width .. ' ' .. s.textureSize.y"),
              "Icon 24 12");
    // Assigning nil from a script clears the sprite on the C++ side as well.
    h.Run("I.sprite = nil");
    EXPECT_FALSE(image->GetSprite());
    // The three type names are joined without a separator, so each class must be exposed as a
    // table.
    EXPECT_EQ(h.Eval<std::string>("return type(Engine.Asset) .. type(Engine.Material) .. type(Engine.TextAsset)"),
              "tabletabletable");
    h.Run("I = nil");
}

}  // namespace
