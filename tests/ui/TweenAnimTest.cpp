/*
 * Runs four kinds of tween component through the same checks: the begin value on activation,
 * movement after Play, cancelling, Reset, and playing through a proxy. A table describes each kind
 * by its template and by a function that reads the one number it drives, so the loops need no
 * knowledge of the type. Make turns a table entry into a live object, and time moves when a test
 * steps the engine. Tween ids tell whether a replaced or reset tween is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/Tweens.h"
#include "tests/support/FrameworkHarness.h"
#include "ui/TweenAnim.h"
#include "ui/TweenProxy.h"

namespace {

using GameMain::Runtime::TweenAnim;
using GameMain::Runtime::TweenProxy;
using Json = nlohmann::ordered_json;

// One element with one member on it, the member's target being the element itself.
struct Member {
    // Also the name of the created object and the text that identifies the kind in a failure.
    const char* name;
    Json component;                         // the member, its target {"ref": 1, ...}
    Json target;                            // the element's components before it
    // Reads from the live object, so the same check serves a colour, a group, a position and a
    // scale.
    std::function<float(eng::GameObject&)> value;  // what the member drives (one number)
    float begin;
    float end;
};

// This reader and the next assume their component is present, so they may be used only on objects
// that have it.
float Alpha(eng::GameObject& go) { return go.GetComponent<eng::Image>()->Color().a; }
float GroupAlpha(eng::GameObject& go) { return go.GetComponent<eng::CanvasGroup>()->Alpha(); }
// The unchecked cast relies on the element having a RectTransform, which every entry of Members
// lists.
float X(eng::GameObject& go) { return static_cast<eng::RectTransform*>(go.GetTransform())->AnchoredPosition().x; }
float ScaleX(eng::GameObject& go) { return go.GetTransform()->LocalScale().x; }

// Other tests pick entries by index, 0 for TweenAlpha and 3 for TweenScale, so the order must
// stay.
std::vector<Member> Members() {
    const Json rect = {{"ref", 1}, {"component", "RectTransform"}};
    // Delay and time together make 0.3 seconds, the figure behind the step lengths in the tests.
    const Json timing = {{"delay", 0.1}, {"time", 0.2}, {"type", 1}};
    // Takes the fields by value and adds the shared timing to that copy.
    auto with = [&](Json fields) {
        fields.update(timing);
        return fields;
    };
    return {
        {"TweenAlpha", {{"type", "TweenAlpha"}, {"fields", with({{"tran", rect}, {"begin", 0.2}, {"end", 0.8}})}},
         {{{"type", "RectTransform"}}, {{"type", "Image"}}}, &Alpha, 0.2f, 0.8f},
        {"TweenGroupAlpha",
         {{"type", "TweenGroupAlpha"}, {"fields", with({{"group", {{"ref", 1}, {"component", "CanvasGroup"}}}, {"begin", 0.2}, {"end", 0.8}})}},
         {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}}, &GroupAlpha, 0.2f, 0.8f},
        {"TweenPosition", {{"type", "TweenPosition"}, {"fields", with({{"tran", rect}, {"begin", {10, 20}}, {"end", {50, 60}}})}},
         {{{"type", "RectTransform"}}}, &X, 10.0f, 50.0f},
        {"TweenScale", {{"type", "TweenScale"}, {"fields", with({{"tran", rect}, {"begin", {0.5, 0.5}}, {"end", {2, 2}}})}},
         {{{"type", "RectTransform"}}}, &ScaleX, 0.5f, 2.0f},
    };
}

// The id of 1 is what the "ref" values in Members point to. Without a target, the reference field
// is set to null, whether it is called tran or group; the changes go to copies, so the entry can
// be used again.
eng::GameObject* Make(const Member& m, bool withTarget = true) {
    Json components = m.target;
    Json member = m.component;
    if (!withTarget) {
        for (auto& [key, value] : member["fields"].items())
            if (key == "tran" || key == "group") value = nullptr;
    }
    // Added last, after the components it refers to.
    components.push_back(member);
    return eng::Templates::Instantiate({{"name", m.name}, {"id", 1}, {"components", components}}, nullptr);
}

// Asks for the base type, so it finds whichever of the four kinds the object carries.
TweenAnim* Anim(eng::GameObject* go) { return go->GetComponent<TweenAnim>(); }

class TweenAnimTest : public ::testing::Test {
protected:
    TweenAnimTest() { h.Step(); }
    testsupport::FrameworkHarness h;
};

TEST_F(TweenAnimTest, EachMemberSnapsOnActivationTweensOnPlayAndResetsToBegin) {
    for (const Member& m : Members()) {
        eng::GameObject* go = Make(m);
        EXPECT_FLOAT_EQ(m.value(*go), m.begin) << m.name << ": snapped when it became active";
        TweenAnim* anim = Anim(go);
        // An id of 0 means that no tween has been started: the snap to begin is not a tween.
        EXPECT_EQ(anim->TweenId(), 0) << m.name;
        anim->Play();
        EXPECT_FLOAT_EQ(m.value(*go), m.begin) << m.name << ": nothing moves inside Play";
        // Of the 0.2 seconds, 0.1 go to the delay and 0.1 to a tween of 0.2, so the value must lie
        // strictly between begin and end.
        h.Engine().StepSeconds(0.2, 0.05);  // the delay, and half the tween
        EXPECT_GT(m.value(*go), m.begin) << m.name;
        EXPECT_LT(m.value(*go), m.end) << m.name;
        // Brings the total to 0.4 seconds, past the 0.3 that the tween needs.
        h.Engine().StepSeconds(0.2, 0.05);
        EXPECT_FLOAT_EQ(m.value(*go), m.end) << m.name;
        anim->Reset();
        EXPECT_FLOAT_EQ(m.value(*go), m.begin) << m.name;
    }
}

TEST_F(TweenAnimTest, ASecondPlayCancelsTheFirstAndAResetCancelsTheLast) {
    for (const Member& m : Members()) {
        eng::GameObject* go = Make(m);
        TweenAnim* anim = Anim(go);
        anim->Reset();  // before any Play: nothing of ours to cancel
        anim->Play();
        // Kept here because the second Play replaces the id that TweenId returns.
        int32_t first = anim->TweenId();
        anim->Play();
        EXPECT_NE(anim->TweenId(), first) << m.name;
        EXPECT_FALSE(tw::Tweens::IsRunning(first)) << m.name;
        EXPECT_TRUE(tw::Tweens::IsRunning(anim->TweenId())) << m.name;
        anim->Reset();
        EXPECT_FALSE(tw::Tweens::IsRunning(anim->TweenId())) << m.name;
        // Half a second is longer than the 0.3 of either tween, so one that had survived would
        // have reached its end value.
        h.Engine().StepSeconds(0.5, 0.05);
        EXPECT_FLOAT_EQ(m.value(*go), m.begin) << m.name << ": no orphaned tween moves it";
    }
}

TEST_F(TweenAnimTest, AMemberWithoutATargetGoesAtPlayAndTheProxySkipsIt) {
    for (const Member& m : Members()) {
        eng::GameObject* go = Make(m, false);
        // Added after the member, so that the proxy finds it when it is made.
        go->AddComponent<TweenProxy>();
        // A Ref, not a plain pointer, because the member is destroyed during the test and the Ref
        // then tests false.
        eng::Ref<TweenAnim> anim(Anim(go));
        anim->Reset();  // ignored
        go->GetComponent<TweenProxy>()->OnStart();
        // No frame is stepped in between, so the member is already gone when OnStart returns.
        EXPECT_FALSE(anim) << m.name;
        // The proxy may still list the member that went, so a second start and the close must both
        // pass over it.
        go->GetComponent<TweenProxy>()->OnStart();
        go->GetComponent<TweenProxy>()->OnClose();
    }
}

TEST_F(TweenAnimTest, ScaleKeepsTheZScaleAndAlphaSnapsOnlyAtItsFirstActivationWithAnImage) {
    std::vector<Member> members = Members();
    eng::GameObject* scaled = Make(members[3]);
    // The template gives two numbers for the scale, so z must come from the transform itself and
    // stay 1 through the tween as well.
    EXPECT_EQ(scaled->GetTransform()->LocalScale().z, 1.0f);
    Anim(scaled)->Play();
    h.Engine().StepSeconds(0.5, 0.05);
    EXPECT_EQ(scaled->GetTransform()->LocalScale(), base::Vector3(2, 2, 1));

    eng::GameObject* faded = Make(members[0]);
    auto* image = faded->GetComponent<eng::Image>();
    // The first activation in Make has already set alpha to 0.2; 1 is written over it so that
    // another snap would be noticed.
    image->SetColor({1, 0, 0, 1});
    faded->SetActive(false);
    faded->SetActive(true);
    EXPECT_EQ(image->Color().a, 1.0f) << "later activations leave it";

    // No image at first: it keeps looking, and snaps once it finds one.
    Member bare = members[0];
    // Leaves out the Image, so the first activation finds nothing to snap.
    bare.target = Json::array({{{"type", "RectTransform"}}});
    eng::GameObject* late = Make(bare);
    Anim(late)->Reset();  // only cancels
    auto* found = late->AddComponent<eng::Image>();
    // Adding the image does not activate the object again, so it is switched off and on to give
    // the member another look.
    late->SetActive(false);
    late->SetActive(true);
    EXPECT_FLOAT_EQ(found->Color().a, 0.2f);
}

TEST_F(TweenAnimTest, TheProxyTakesOnlyTheMembersActiveWhenItIsMade) {
    // There is no delay and the tween takes 0.1 seconds, moving x to 5. The reference uses the
    // child's own id, 2.
    Json child = {{"name", "Child"}, {"id", 2}, {"components",
                                             {{{"type", "RectTransform"}},
                                              {{"type", "TweenPosition"},
                                               {"fields", {{"tran", {{"ref", 2}, {"component", "RectTransform"}}}, {"time", 0.1}, {"end", {5, 0}}}}}}}};
    Json hidden = child;
    hidden["name"] = "Hidden";
    hidden["id"] = 3;
    hidden["active"] = false;
    // Without its own reference the copy would still drive Child, and the test could not tell the
    // two apart. Index 1 is the TweenPosition.
    hidden["components"][1]["fields"]["tran"]["ref"] = 3;
    eng::GameObject* root = eng::Templates::Instantiate(
        {{"name", "Form"}, {"components", {{{"type", "RectTransform"}}, {{"type", "TweenProxy"}}}}, {"children", {child, hidden}}},
        nullptr);
    auto* proxy = root->GetComponent<TweenProxy>();
    EXPECT_EQ(proxy->Animations().size(), 1u);
    eng::GameObject* hiddenObject = root->GetTransform()->Find("Hidden")->GetGameObject();
    // Activated after the proxy made its list, so it is able to play but is not in the list.
    hiddenObject->SetActive(true);
    proxy->OnStart();
    h.Engine().StepSeconds(0.2, 0.05);
    EXPECT_EQ(X(*root->GetTransform()->Find("Child")->GetGameObject()), 5.0f);
    // An x of 0 shows that OnStart did not play it, although it was active by then.
    EXPECT_EQ(X(*hiddenObject), 0.0f);
}

}  // namespace
