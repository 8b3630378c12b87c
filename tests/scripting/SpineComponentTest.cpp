/*
 * Checks the registry that maps names to skeletal objects and drives their animations, from C++
 * and from Lua. The fixture loads one small skeleton file, builds objects whose two fake
 * components write each request into a shared list, and compares that list and the warning log
 * with what a call should cause. Registration comes first in each test, since the later calls look
 * objects up by name. The remaining tests cover destroyed objects, binding a bone follower, and
 * how exceptions surface as script errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/LogChannel.h"
#include "platform/engine/GameError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/skeleton/BoneFollow.h"
#include "platform/skeleton/IAnimationStateComponent.h"
#include "platform/skeleton/ISkeletonComponent.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonData.h"
#include "scripting/SpineComponent.h"
#include "scripting/SpineExtension.h"
#include "shell/GameEntry.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::GameEntry;
using GameMain::Runtime::SpineComponent;
using GameMain::Runtime::SpineExtension;

// Halves of a skeletal object that record what the registry asks of them.
class FakeSkeleton final : public eng::ScriptComponent, public skel::ISkeletonComponent {
public:
    // Shared with the fixture, so the skeleton data outlives any one object; the getter below
    // hands out a plain pointer without passing on ownership.
    std::shared_ptr<skel::SkeletonData> data;
    // Points at the fixture's list and has to be set before the registry uses the component,
    // because the recording methods dereference it unchecked.
    std::vector<std::string>* calls = nullptr;
    const skel::SkeletonData* GetSkeletonData() const override { return data.get(); }
    void SetToSetupPose() override { calls->push_back("setup pose"); }
};
class FakeState final : public eng::ScriptComponent, public skel::IAnimationStateComponent {
public:
    std::vector<std::string>* calls = nullptr;
    void ClearTracks() override { calls->push_back("clear tracks"); }
    bool SetAnimation(int track, std::string_view animation, bool loop) override {
        // The three arguments are folded into one string: track 0, "idle" and true become "set 0
        // idle loop", and false ends it with "once".
        calls->push_back("set " + std::to_string(track) + " " + std::string(animation) + (loop ? " loop" : " once"));
        return true;
    }
    // std::to_string prints a float with six decimals, so a scale of 2 is recorded as "time scale
    // 2.000000".
    void SetTimeScale(float scale) override { calls->push_back("time scale " + std::to_string(scale)); }
};

class SpineComponentTest : public ::testing::Test {
protected:
    // The files have to be in the content before Load reads them. "attack" is listed twice, with
    // 0.5 and 3 seconds, so that a duration lookup shows which entry it takes.
    SpineComponentTest() {
        h.Framework().Content().AddPng("Assets/S/a.png", 64, 64);
        h.Framework().Content().AddText("Assets/S/a.mat", "{}");
        h.Framework().Content().AddText(
            "Assets/S/a.skel.json",
            R"({"slots": [], "atlas": {"texture": "Assets/S/a.png", "material": "Assets/S/a.mat"},
                "animations": [{"name": "attack", "duration": 0.5}, {"name": "idle", "duration": 1},
                               {"name": "attack", "duration": 3}]})");
        data = skel::SkeletonData::Load("Assets/S/a.skel.json");
    }
    // An object with the halves asked for.
    eng::GameObject* Object(bool withSkeleton, bool withState) {
        // Both halves write to the same list, which makes the order of calls across the two
        // components visible. Leaving out a half produces the incomplete objects that registration
        // has to refuse.
        eng::GameObject* go = eng::GameObject::Create("Skeletal");
        if (withSkeleton) {
            auto* s = go->AddComponent<FakeSkeleton>();
            s->data = data;
            s->calls = &calls;
        }
        if (withState) go->AddComponent<FakeState>()->calls = &calls;
        return go;
    }
    std::vector<std::string> Warnings() { return h.Logs().Lines(base::LogLevel::Warning); }

    // Declared first on purpose: members are initialised in order, and the reference below is
    // bound from GameEntry, which the harness has to set up beforehand. It is also destroyed last.
    testsupport::ScriptHarness h;
    SpineComponent& spine = *GameEntry::Spine();
    std::shared_ptr<skel::SkeletonData> data;
    std::vector<std::string> calls;
};

TEST_F(SpineComponentTest, RegisterKeepsTheFirstAndNamesWhatIsMissing) {
    struct Case {
        const char* name;
        bool skeleton, state;
        bool added;
        // Text fragments expected in the new warnings, in order; an empty list means the
        // registration has to be quiet.
        std::vector<std::string> warnings;
    };
    eng::GameObject* first = Object(true, true);
    ASSERT_TRUE(spine.Register("hero", first));
    const Case cases[] = {
        {"hero", true, true, false, {"skelDic 存在 :hero"}},
        {"no state", true, false, false, {"skeState == null :no state"}},
        {"no skeleton", false, true, false, {"skeAnimation == null :no skeleton"}},
        {"neither", false, false, false, {"skeState == null :neither", "skeAnimation == null :neither"}},
        {"second", true, true, true, {}},
    };
    for (const Case& c : cases) {
        // The log keeps growing over the loop, so the count taken here marks where this case's own
        // warnings begin.
        size_t before = Warnings().size();
        EXPECT_EQ(spine.Register(c.name, Object(c.skeleton, c.state)), c.added) << c.name;
        std::vector<std::string> warnings = Warnings();
        std::vector<std::string> added(warnings.begin() + static_cast<long>(before), warnings.end());
        // An ASSERT rather than an EXPECT, because the loop below indexes both lists with the same
        // counter. The "neither" row expects two entries: a missing state does not stop the check
        // for the skeleton.
        ASSERT_EQ(added.size(), c.warnings.size()) << c.name;
        for (size_t i = 0; i < added.size(); ++i) EXPECT_NE(added[i].find(c.warnings[i]), std::string::npos) << added[i];
    }
    // "hero" and "second" remain; the refused rows have left no entry behind.
    EXPECT_EQ(spine.Count(), 2);
    spine.UnRegister("second");
    // The name is already gone on this repeat, which does not throw; the newest warning has to
    // name it.
    spine.UnRegister("second");
    EXPECT_NE(Warnings().back().find("UnRegister :second"), std::string::npos);
    // The first registration is the one that plays.
    calls.clear();
    spine.Play("hero", "idle", true);
    // One object played means three calls: setup pose, clear tracks, set animation. Playing the
    // duplicate as well would give six.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SpineComponentTest, PlayStartsFromTheSetupPoseOnTrackZeroAndLeavesAnUnknownAnimationAlone) {
    spine.Register("hero", Object(true, true));
    spine.Play("hero", "attack", false);
    // The whole list is compared, so the order counts: the pose is reset and the old tracks are
    // cleared before the new animation is set. Clearing afterwards would remove the animation just
    // started.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup pose", "clear tracks", "set 0 attack once"}));
    calls.clear();
    size_t warnings = Warnings().size();
    spine.Play("nobody", "attack", true);
    EXPECT_EQ(Warnings().size(), warnings);  // silent
    // The name is registered but the skeleton has no "fly". The list stays empty, so the animation
    // is looked up before the pose or tracks are touched, and a bad name does not interrupt what
    // is playing.
    spine.Play("hero", "fly", true);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Warnings().size(), warnings + 1);
    spine.SetTimeScale("hero", 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"time scale 2.000000"}));
}

TEST_F(SpineComponentTest, DurationsTakeTheFirstOfARepeatedNameAndUnknownNamesRaise) {
    spine.Register("hero", Object(true, true));
    // 0.5 comes from the first "attack" entry; the second one would give 3.
    EXPECT_FLOAT_EQ(spine.GetAnimationTime("hero", "attack"), 0.5f);
    // A missing animation on a registered object gives 0, while an unregistered object throws
    // further down. Callers have to treat these two cases differently.
    EXPECT_FLOAT_EQ(spine.GetAnimationTime("hero", "fly"), 0.0f);
    EXPECT_TRUE(spine.Has("hero", "idle"));
    EXPECT_FALSE(spine.Has("hero", "fly"));
    EXPECT_FALSE(spine.Has("nobody", "idle"));
    EXPECT_THROW(spine.GetAnimationTime("nobody", "idle"), eng::GameError);
    EXPECT_THROW(spine.SetTimeScale("nobody", 1), eng::GameError);
}

// A destroyed object is never reached: each call drops its entry with a warning and then
// answers as for a name not registered.
TEST_F(SpineComponentTest, DeadEntriesAreDroppedByWhicheverCallFindsThem) {
    struct Case {
        const char* call;
        // Carries its own expectation where the call returns or throws something, as the loop only
        // checks the common effects.
        std::function<void(SpineComponent&)> run;
    };
    const Case cases[] = {
        {"Play", [](SpineComponent& s) { s.Play("hero", "idle", true); }},
        {"Has", [](SpineComponent& s) { EXPECT_FALSE(s.Has("hero", "idle")); }},
        {"GetAnimationTime", [](SpineComponent& s) { EXPECT_THROW(s.GetAnimationTime("hero", "idle"), eng::GameError); }},
        {"SetTimeScale", [](SpineComponent& s) { EXPECT_THROW(s.SetTimeScale("hero", 1), eng::GameError); }},
    };
    for (const Case& c : cases) {
        eng::GameObject* go = Object(true, true);
        // Reusing "hero" works only because the previous round's call dropped the dead entry; if
        // it had stayed, this registration would be refused as a duplicate.
        ASSERT_TRUE(spine.Register("hero", go)) << c.call;
        // Nothing unregisters the name, so the entry is still there, now referring to a destroyed
        // object.
        eng::GameObject::Destroy(go);
        calls.clear();
        c.run(spine);
        EXPECT_TRUE(calls.empty()) << c.call;
        // The run of four spaces is part of the logged text and has to match exactly.
        EXPECT_NE(Warnings().back().find("skeState    不存在 :hero"), std::string::npos) << c.call;
        EXPECT_EQ(spine.Count(), 0) << c.call;
    }
}

TEST_F(SpineComponentTest, RegisterPointSkeletonBindsTheFollowerOnlyToASkeletonAnimation) {
    auto* follower = eng::GameObject::Create("Hat")->AddComponent<skel::BoneFollow>();
    // The fake implements the skeleton interface but is not a SkeletonAnimation, so the binding is
    // refused and the follower's reference stays unset.
    EXPECT_FALSE(SpineExtension::RegisterPointSkeleton(Object(true, true), follower));
    EXPECT_FALSE(follower->skeletonRenderer.IsSet());
    EXPECT_FALSE(SpineExtension::RegisterPointSkeleton(nullptr, follower));
    eng::GameObject* hero = eng::GameObject::Create("Hero");
    auto* animation = hero->AddComponent<skel::SkeletonAnimation>();
    EXPECT_FALSE(SpineExtension::RegisterPointSkeleton(hero, nullptr));
    EXPECT_TRUE(SpineExtension::RegisterPointSkeleton(hero, follower));
    // What gets stored is the component found on the object, not the object itself.
    EXPECT_EQ(follower->skeletonRenderer.Get(), animation);
}

TEST_F(SpineComponentTest, ScriptsReachTheRegistryAndGetScriptErrorsForUnknownNames) {
    eng::GameObject* go = Object(true, true);
    // The script finds the object by name, so it needs one that differs from the "Skeletal" every
    // test object is created with.
    go->SetName("ScriptHero");
    h.Run("S = GameMain.Runtime.SpineExtension");
    EXPECT_TRUE(h.Eval<bool>("return S.Register('hero', Engine.GameObject.Find('ScriptHero'))"));
    // A nil object arrives as a refusal that returns false, not as a script error.
    EXPECT_FALSE(h.Eval<bool>("return S.Register('ghost', nil)"));
    EXPECT_TRUE(h.Eval<bool>("return S.Has('hero', 'attack') and not S.Has('ghost', 'attack')"));
    EXPECT_FLOAT_EQ(h.Eval<float>("return S.GetAnimationTime('hero', 'attack')"), 0.5f);
    // Two statements in one chunk; Lua needs no separator between them. Unregistering here sets up
    // the failed lookup below.
    h.Run("S.Play('hero', 'idle', true) S.UnRegister('hero')");
    EXPECT_EQ(calls.back(), "set 0 idle loop");
    // The C++ exception crosses into Lua as an error whose message still names the missing object.
    EXPECT_NE(h.ErrorOf("S.GetAnimationTime('hero', 'attack')").find("No skeleton is registered as 'hero'"),
              std::string::npos);
    EXPECT_EQ(h.Eval<std::string>("return tostring(GameMain.Runtime.GameEntry.Spine)"), "Spine (Framework.ModuleComponent)");
}

}  // namespace
