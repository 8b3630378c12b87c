/*
 * Builds a hero with a skeleton animation and a hat that follows a bone from a JSON template, then
 * drives it through an engine running on test time. Each test creates its fixture first, because
 * the template refers to content that the fixture supplies. The first test follows the path from
 * template fields to start and complete callbacks; the second follows the fallbacks for wrong
 * names and for a component without data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/skeleton/BoneFollow.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonComponentTypes.h"
#include "tests/platform/skeleton/SkeletonFixture.h"

namespace {

// The component types are registered before the tree is instantiated, since the tree names them as
// text. The hat's ref 1 points at the hero's own id 1, so the reference has to resolve within the
// tree being built.
eng::GameObject* Hero(const std::string& skin, const std::string& animation) {
    skel::SkeletonComponentTypes::Register();
    nlohmann::ordered_json tree = {
        {"name", "Hero"},
        {"id", 1},
        {"components",
         {{{"type", "SkeletonAnimation"},
           {"fields",
            {{"skeletonDataAsset", {{"asset", "Assets/S/hero.skel.json"}}},
             {"initialSkinName", skin},
             {"AnimationName", animation},
             {"loop", true}}}}}},
        {"children",
         {{{"name", "Hat"},
           {"components",
            {{{"type", "BoneFollow"},
              {"fields", {{"skeletonRenderer", {{"ref", 1}, {"component", "SkeletonAnimation"}}}, {"boneName", "head"}}}}}}}}}};
    return eng::Templates::Instantiate(tree, nullptr);
}

TEST(SkeletonAnimation, BuildsFromItsFieldsAndRunsOnGameTime) {
    skeltest::SkeletonFixture f;
    eng::GameObject* hero = Hero("red", "idle");
    auto* animation = hero->GetComponent<skel::SkeletonAnimation>();
    ASSERT_TRUE(animation && animation->GetSkeleton());
    EXPECT_EQ(animation->SkinName(), "red");
    EXPECT_EQ(animation->AnimationName(), "idle");
    EXPECT_EQ(animation->GetSkeleton()->Slots()[1].attachment, "head");
    auto* follow = hero->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<skel::BoneFollow>();
    EXPECT_EQ(follow->skeletonRenderer.Get(), animation);
    EXPECT_EQ(follow->boneName, "head");

    std::vector<std::string> seen;
    animation->onStart = [&](const std::string& name) { seen.push_back("start " + name); };
    animation->onComplete = [&](const std::string& name) { seen.push_back("complete " + name); };
    // The callbacks were set after instantiation yet still see "start idle", so the start is
    // reported during these steps and not while the tree is built.
    f.Engine().Step(1);  // Start
    f.Engine().Step(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"start idle"}));
    // Idle lasts 0.5 s, so 0.51 s carries it just past the end of one pass.
    f.Engine().StepSeconds(0.51);
    EXPECT_EQ(seen, (std::vector<std::string>{"start idle", "complete idle"}));
    EXPECT_EQ(animation->GetSkeleton()->AppliedAnimation(), "idle");
    // Game time stopped: the skeleton stands still.
    eng::Time::SetScale(0);
    // At normal speed 2 s would finish several more passes of the looping 0.5 s idle and add
    // further "complete" lines.
    f.Engine().StepSeconds(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SkeletonAnimation, UnknownSkinOrAnimationAndMissingDataAreWarnings) {
    skeltest::SkeletonFixture f;
    auto* animation = Hero("blue", "fly")->GetComponent<skel::SkeletonAnimation>();
    EXPECT_EQ(animation->SkinName(), "");
    EXPECT_EQ(animation->AnimationName(), "");
    EXPECT_EQ(f.Engine().Logs().Count("no skin 'blue'"), 1);
    EXPECT_EQ(f.Engine().Logs().Count("no animation 'fly'"), 1);
    // Without a data asset there is no skeleton, and each call below, as well as stepping, has to
    // cope with that.
    auto* bare = eng::GameObject::Create("Bare")->AddComponent<skel::SkeletonAnimation>();
    EXPECT_EQ(bare->GetSkeleton(), nullptr);
    EXPECT_FALSE(bare->SetAnimation(0, "idle", false));
    bare->ClearTracks();
    bare->SetToSetupPose();
    f.Engine().Step(3);
}

}  // namespace
