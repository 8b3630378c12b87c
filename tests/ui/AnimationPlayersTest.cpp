/*
 * Plays each concrete animation on a tab page and counts its start and end callbacks over
 * simulated frames. Make builds the page, attaches the counting callbacks and returns the
 * animation; the fixture's Step then advances time and records the frame in which an end fires.
 * The expected numbers rest on 60 frames per second. Callbacks serve one run, so a test calls
 * Chain again before a further run whose end it wants to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/effects/UiDissolve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/LegacyAnimation.h"
#include "platform/engine/templates/Templates.h"
#include "tests/support/ScriptHarness.h"
#include "ui/LTTween.h"
#include "ui/TabViewItem.h"
#include "ui/UIEffectAnimation.h"
#include "ui/UISpineAnimation.h"
#include "ui/UnityAnimation.h"

namespace {

using namespace GameMain::Runtime;
using Json = nlohmann::ordered_json;

// An owner (a tab page) with one animation and what it plays.
class AnimationPlayersTest : public ::testing::Test {
protected:
    // The components in others sit on the same object as the animation and come before it. The
    // object has id 1, which is what a ref of 1 in the animation's fields points to. The start
    // callback is added here only, so starts counts the first run.
    template <typename A>
    A* Make(Json animation, Json others = Json::array()) {
        Json components = {{{"type", "TabViewItem"}}};
        for (Json& c : others) components.push_back(c);
        components.push_back(std::move(animation));
        root = eng::Templates::Instantiate({{"name", "Page"}, {"id", 1}, {"components", components}}, nullptr);
        h.Step();
        auto* a = root->GetComponent<A>();
        a->OnStart([this] { ++starts; });
        Chain(*a);
        return a;
    }
    // Ends, stops and resets clear the end callbacks, so this has to be repeated for a new run.
    void Chain(UIAnimation& a) {
        a.OnEnd([this] {
            ++ends;
            endFrame = frame;
        });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the frame runs, so that an end fired in the first frame is recorded
            // as 1 and not 0.
            ++frame;
            h.Step();
        }
    }

    testsupport::ScriptHarness h;
    eng::GameObject* root = nullptr;
    int starts = 0;
    int ends = 0;
    int frame = 0;
    int endFrame = -1;
};

const Json kClip = {{"type", "LegacyAnimation"}, {"fields", {{"clip", {{"name", "Open"}, {"length", 0.5}}}}}};

Json Unity(bool withComponent = true) {
    Json fields = Json::object();
    if (withComponent) fields["m_animation"] = {{"ref", 1}, {"component", "LegacyAnimation"}};
    return {{"type", "UnityAnimation"}, {"fields", fields}};
}

TEST_F(AnimationPlayersTest, AClipEndsAfterItsLengthOfGameTime) {
    auto* a = Make<UnityAnimation>(Unity(), {kClip});
    a->Play();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(a->IsPlaying());
    // The clip's 0.5 seconds are 30 frames: after 29 no end may have come, after 32 it must have.
    Step(29);
    EXPECT_EQ(ends, 0);
    Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(endFrame, 30);

    // Stop before the end: nothing fires and the chains are gone.
    Chain(*a);
    a->AnimationReset();
    EXPECT_EQ(a->EndCallbackCount(), 0) << "a reset loses the callbacks of the run";
    Chain(*a);
    a->Play();
    Step(10);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(a->EndCallbackCount(), 0);
    Step(40);
    EXPECT_EQ(ends, 1);

    // Reset mid-run rewinds the clip; Play again starts a fresh run from the clip's start.
    Chain(*a);
    a->Play();
    Step(20);
    // Playing again keeps the end callback chained for the first run, so no new Chain is needed.
    // After 20 + 25 frames the first run would have passed its 30, while the second has had only
    // 25; 8 more bring it to 33.
    a->Play();
    Step(25);
    EXPECT_EQ(ends, 1) << "the earlier run's wait was dropped";
    Step(8);
    EXPECT_EQ(ends, 2);
}

TEST_F(AnimationPlayersTest, WithoutAComponentOrAClipItStartsAndEndsNextFrame) {
    for (bool withComponent : {false, true}) {
        SCOPED_TRACE(withComponent ? "a component without a clip" : "no component");
        ends = starts = 0;
        // The page carries a component without a clip in both passes; only the reference to it
        // differs.
        Json noClip = {{"type", "LegacyAnimation"}};
        auto* a = Make<UnityAnimation>(Unity(withComponent), {noClip});
        a->Play();
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 0);
        Step(1);
        EXPECT_EQ(ends, 1);
        eng::GameObject::Destroy(root);
        h.Step();
    }
    // The log is shared by both passes, so each message appearing once means each pass wrote only
    // its own.
    EXPECT_EQ(h.Logs().Count("no animation component is set"), 1);
    EXPECT_EQ(h.Logs().Count("the animation has no clip"), 1);
}

TEST_F(AnimationPlayersTest, TheEffectEndsAfterDurationAndDelayButNotAfterStop) {
    Json dissolve = {{"type", "UiDissolve"}, {"fields", {{"duration", 1.0}, {"initialDelay", 0.2}}}};
    Json effect = {{"type", "UIEffectAnimation"}, {"fields", {{"uIDissolve", {{"ref", 1}, {"component", "UiDissolve"}}}}}};
    auto* a = Make<UIEffectAnimation>(effect, {dissolve});
    auto* page = root->GetComponent<TabViewItem>();
    // The effect has to be initialised with its page before Play; the next test shows what happens
    // without that.
    a->OnInit(page);
    a->Play();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(a->IsPlaying());
    Step(60);
    // After 60 frames 1.0 second has passed, of which 0.2 was delay, leaving 0.8 of the duration
    // of 1.0.
    EXPECT_NEAR(root->GetComponent<fx::UiDissolve>()->effectPlayer.Factor(), 0.8f, 1e-4);
    // Delay and duration make 1.2 seconds or 72 frames: none at 71, ended by 74.
    Step(11);
    EXPECT_EQ(ends, 0);
    Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(endFrame, 72);

    a->AnimationReset();
    Chain(*a);
    a->Play();
    Step(30);
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    // 30 + 60 frames go well past 72, so a wait that outlived Stop would show up here.
    Step(60);
    EXPECT_EQ(ends, 1) << "the stopped run fires no end";
}

TEST_F(AnimationPlayersTest, AnEffectNeverInitialisedEndsNextFrame) {
    auto* a = Make<UIEffectAnimation>({{"type", "UIEffectAnimation"}});
    a->Play();
    EXPECT_EQ(starts, 1);
    Step(1);
    EXPECT_EQ(ends, 1);
    a->OnInit(root->GetComponent<TabViewItem>());
    EXPECT_EQ(h.Logs().Count("no dissolve effect is set"), 1);
    EXPECT_EQ(h.Logs().Count("no dissolve effect to play"), 1);
}

TEST_F(AnimationPlayersTest, TheSkeletonStandInEndsNextFrame) {
    auto* a = Make<UISpineAnimation>({{"type", "UISpineAnimation"}});
    a->Play();
    EXPECT_EQ(starts, 1);
    // The end is still pending, yet this animation does not count as playing while it waits.
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(ends, 0);
    Step(1);
    EXPECT_EQ(ends, 1);
    // Stopped before the next frame: nothing.
    Chain(*a);
    a->Play();
    a->Stop();
    Step(2);
    EXPECT_EQ(ends, 1);
}

// Of the three items the first has an object, the second only a time, and the third is null. Only
// index 0 may therefore reach the listeners, which receive the item's index.
TEST_F(AnimationPlayersTest, TheOlderComponentStartsEachItemOnceAndSkipsItemsWithoutObjects) {
    // The events' persistent listeners go to LTTween's own RunGroup, which records nothing;
    // run-time listeners count instead.
    root = eng::Templates::Instantiate(
        {{"name", "Old"},
         {"id", 1},
         {"components",
          {{{"type", "LTTween"},
            {"fields",
             {{"_lstItems",
               {{{"_gameobject", {{"ref", 1}}}, {"_fTime", 0.2}}, {{"_fTime", 0.2}}, nullptr}}}}}}}},
        nullptr);
    h.Step();
    auto* tween = root->GetComponent<LTTween>();
    std::vector<int> started;
    std::vector<int> completed;
    tween->_OnStart.AddListener([&](int i) { started.push_back(i); });
    tween->_OnComplete.AddListener([&](int i) { completed.push_back(i); });
    tween->RunAllTween();
    // The second call comes while item 0 is still running and must not start it again.
    tween->RunAllTween();
    EXPECT_TRUE(tween->IsTweening());
    // The item's 0.2 seconds are 12 frames, so 20 leave room for it to complete.
    Step(20);
    EXPECT_EQ(started, std::vector<int>{0});
    EXPECT_EQ(completed, std::vector<int>{0});
    EXPECT_FALSE(tween->IsTweening(0));
}

}  // namespace
