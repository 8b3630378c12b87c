/*
 * Checks what UI animations promise their owners and callers, using probe animations whose chains
 * can be fired by hand. Templates written as JSON build the object trees, and the tests then look
 * at which owner holds which probe, how often and in what order callbacks run, and in which frame
 * an end arrives. Frames pass only through the harness, so every end that depends on time needs a
 * Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/lua/Delegate.h"
#include "tests/support/AnimationProbe.h"
#include "tests/support/ScriptHarness.h"
#include "ui/AnimationType.h"
#include "ui/IAnimationProxy.h"

namespace {

using GameMain::Runtime::AnimationType;
using GameMain::Runtime::IAnimationProxy;
using GameMain::Runtime::UIAnimation;
using testsupport::AnimationProbe;
using Json = nlohmann::ordered_json;

// An owner of animations (a form or a page, for these tests).
class ProbeOwner final : public eng::ScriptComponent, public IAnimationProxy {};

class AnimationContractTest : public ::testing::Test {
protected:
    // Both types are registered by name before a test instantiates a template, since the templates
    // below refer to them by those names.
    AnimationContractTest() {
        AnimationProbe::RegisterType();
        eng::ComponentTypes::Register<ProbeOwner>("ProbeOwner");
        h.Step();
    }
    // The role is stored as its number. The tests below use a frames value of 0 for an animation
    // with nothing to run.
    static Json Probe(AnimationType type, int frames = 1) {
        return {{"type", "AnimationProbe"}, {"fields", {{"animationType", static_cast<int>(type)}, {"frames", frames}}}};
    }
    static Json Object(const char* name, Json components, Json children = Json::array()) {
        return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    }
    template <typename T>
    static std::vector<T*> All(eng::GameObject* root) {
        return root->FindAllInChildren<T>(true);
    }

    testsupport::ScriptHarness h;
};

// Probes are numbered parent first, then each child's subtree: 0 and 1 on Form, 2 and 3 on First,
// 4 to 6 on Second, 7 on Page and 8 on Deep. The expectations use these indexes, so adding or
// moving a probe in the template shifts them.
TEST_F(AnimationContractTest, AnimationsRegisterWithTheNearestOwnerByTheirRole) {
    using T = AnimationType;
    const Json owner = {{"type", "ProbeOwner"}};
    // The page is an owner inside the form: its animations are its own.
    eng::GameObject* root = eng::Templates::Instantiate(
        Object("Form", {owner, Probe(T::CloseAnimation), Probe(T::ActivationAnimation)},
               {Object("First", {Probe(T::OpenAnimation), Probe(T::OtherAnimation)}),
                Object("Second", {Probe(T::CloseAnimation), Probe(T::PassivationAnimation), Probe(T::OtherAnimation)}),
                Object("Page", {owner, Probe(T::OpenAnimation)}, {Object("Deep", {Probe(T::OtherAnimation)})})}),
        nullptr);
    ASSERT_NE(root, nullptr);
    std::vector<AnimationProbe*> probes = All<AnimationProbe>(root);  // creation order
    ASSERT_EQ(probes.size(), 9u);
    auto* form = root->GetComponent<ProbeOwner>();
    auto* page = eng::GameObject::Find("Form/Page")->GetComponent<ProbeOwner>();

    EXPECT_EQ(form->OpenAnimation(), probes[2]);
    EXPECT_EQ(form->CloseAnimation(), probes[4]) << "of two close animations the one made last wins";
    ASSERT_EQ(form->otherAnimationList().size(), 2u);
    EXPECT_EQ(form->otherAnimationList()[0].Get(), probes[3]);
    EXPECT_EQ(form->otherAnimationList()[1].Get(), probes[6]);
    EXPECT_EQ(page->OpenAnimation(), probes[7]);
    ASSERT_EQ(page->otherAnimationList().size(), 1u);
    EXPECT_EQ(page->otherAnimationList()[0].Get(), probes[8]);
    // The page has no close animation of its own, and those of the form around it are not lent to
    // it.
    EXPECT_EQ(page->CloseAnimation(), nullptr);
    // Activation and passivation animations stay out, but stay enabled.
    EXPECT_TRUE(probes[1]->Enabled());
    EXPECT_TRUE(probes[5]->Enabled());

    // Without an owner above it an animation disables itself.
    eng::GameObject* lone = eng::Templates::Instantiate(Object("Lone", {Probe(T::OpenAnimation)}), nullptr);
    EXPECT_FALSE(lone->GetComponent<AnimationProbe>()->Enabled());
}

TEST_F(AnimationContractTest, ChainsFireOnceInOrderAndAnEmptyCallbackChangesNothing) {
    eng::GameObject* root = eng::Templates::Instantiate(Object("Form", {{{"type", "ProbeOwner"}}, Probe(AnimationType::OpenAnimation)}), nullptr);
    auto* probe = root->GetComponent<AnimationProbe>();
    std::vector<int> fired;
    // OnEnd returns the animation itself, which is what lets calls be chained, even when the
    // callback is empty and nothing is added.
    EXPECT_EQ(&probe->OnEnd({}), probe);
    EXPECT_EQ(probe->EndCallbackCount(), 0);
    probe->OnEnd([&] { fired.push_back(1); }).OnEnd([&] { fired.push_back(2); });
    // Firing empties the chain, so the second FireEnd below finds nothing to run and fired keeps
    // its two entries.
    probe->FireEnd();
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_EQ(probe->EndCallbackCount(), 0);
    probe->FireEnd();
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(AnimationContractTest, AFailingCallbackIsLoggedAndTheOthersRunOnce) {
    eng::GameObject* root = eng::Templates::Instantiate(Object("Form", {{{"type", "ProbeOwner"}}, Probe(AnimationType::OpenAnimation)}), nullptr);
    auto* probe = root->GetComponent<AnimationProbe>();
    // The chunk returns a script function, taken here as a delegate. Its error is raised only when
    // the delegate is called, not while the chunk runs.
    auto failing = h.State().DoString("return function() error('start went wrong') end").at(0).As<luab::Delegate<>>();
    ASSERT_TRUE(failing);
    std::vector<std::string> fired;
    probe->OnStart([&] { fired.push_back("before"); });
    // Placed between two working callbacks, to show that the one before it and the one after it
    // both run.
    probe->OnStart([d = *failing] { d(); });
    probe->OnStart([&] {
        fired.push_back("after");
        // Added while the chain fires: waits for the next firing.
        probe->OnStart([&] { fired.push_back("later"); });
    });
    probe->FireStart();
    EXPECT_EQ(fired, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(h.Logs().Count("Lua exception : "), 1);
    EXPECT_EQ(h.Logs().Count("start went wrong"), 1);
    // What remains is the callback added during the firing; the three that were there before are
    // used up.
    EXPECT_EQ(probe->StartCallbackCount(), 1);
    probe->FireStart();
    EXPECT_EQ(fired, (std::vector<std::string>{"before", "after", "later"}));
    // Still one line in the log: the failing callback was not kept for the second firing.
    EXPECT_EQ(h.Logs().Count("Lua exception : "), 1);
}

TEST_F(AnimationContractTest, NothingEndsInsidePlayAndAnAnimationWithNothingToRunEndsNextFrame) {
    eng::GameObject* root = eng::Templates::Instantiate(
        Object("Form", {{{"type", "ProbeOwner"}}, Probe(AnimationType::OpenAnimation, 0), Probe(AnimationType::CloseAnimation, 2)}),
        nullptr);
    h.Step();
    auto* owner = root->GetComponent<ProbeOwner>();
    // The owner hands out the general animation type; the cast holds because the template contains
    // no other animations than probes.
    auto* empty = static_cast<AnimationProbe*>(owner->OpenAnimation());
    auto* timed = static_cast<AnimationProbe*>(owner->CloseAnimation());
    int emptyEnds = 0;
    int timedEnds = 0;
    // The end callback goes in before Play. With 0 frames the end comes in the first step and with
    // 2 frames in the second, so neither counter may have moved right after Play.
    empty->OnEnd([&] { ++emptyEnds; }).Play();
    timed->OnEnd([&] { ++timedEnds; }).Play();
    EXPECT_EQ(emptyEnds + timedEnds, 0);
    h.Step();
    EXPECT_EQ(emptyEnds, 1);
    EXPECT_EQ(timedEnds, 0);
    h.Step();
    EXPECT_EQ(timedEnds, 1);

    // A reset before the next frame drops the pending end, and fires nothing.
    empty->OnEnd([&] { ++emptyEnds; }).Play();
    empty->AnimationReset();
    // Two frames are more than the pending end would have needed, so a count that stays at 1 shows
    // it was dropped.
    h.Step(2);
    EXPECT_EQ(emptyEnds, 1);
}

}  // namespace
