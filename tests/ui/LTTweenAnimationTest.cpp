/*
 * Checks a component that plays a list of tweens described in data and reports when a run starts
 * and ends. Most tests build a root object from JSON, with the items and the child objects they
 * refer to by id, then call Play and count frames of 1/60 s. A run ends when the last item it
 * waits for completes; endless or unusable items are not waited for, and Stop drops the end
 * callbacks. Resets are checked apart from playing: they put back the original value stored in the
 * item.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "tests/support/ScriptHarness.h"
#include "ui/LTTweenAnimation.h"

namespace {

using GameMain::Runtime::LTTweenAnimation;
using Json = nlohmann::ordered_json;
using T = LTTweenAnimation::LTTweenType;

constexpr double kFrame = 1.0 / 60.0;

// Describes a tween of 0.5 s on the object with id target. The fields are merged last, so they can
// replace the time and even the type.
Json Item(int target, T type, Json fields) {
    Json item = {{"_gameobject", {{"ref", target}}}, {"_ltType", static_cast<int>(type)}, {"_fTime", 0.5}};
    // An empty {} arrives here as JSON null, and update throws on anything but an object.
    if (fields.is_object()) item.update(fields);
    return item;
}

// White and opaque, so an alpha of 0.5 afterwards shows that this colour slot was written.
Json Material(const char* slot) {
    return {{"name", "m"}, {"colors", {{slot, {1, 1, 1, 1}}}}};
}

// Root "Anim" (an owner with the animation) over the objects the items animate, by id.
class LTTweenAnimationTest : public ::testing::Test {
protected:
    // Points root and anim at the newly built object and counts its starts. An item finds its
    // object by id, so a target needs a child with the same id in objects.
    LTTweenAnimation* Make(Json items, Json objects = Json::array()) {
        root = eng::Templates::Instantiate(
            {{"name", "Anim"},
             {"components", {{{"type", "TabViewItem"}}, {{"type", "LTTweenAnimation"}, {"fields", {{"_lstItems", items}}}}}},
             {"children", objects}},
            nullptr);
        h.Step();
        anim = root->GetComponent<LTTweenAnimation>();
        anim->OnStart([this] { ++starts; });
        return anim;
    }
    static Json Object(int id, const char* name, Json components = Json::array(), Json children = Json::array()) {
        return {{"name", name}, {"id", id}, {"components", components}, {"children", children}};
    }
    eng::GameObject* Find(const char* name) const { return root->GetTransform()->Find(name)->GetGameObject(); }
    // Adds an end callback that counts the run and notes its frame. It is kept apart from Make so
    // that a test decides when the callback is added.
    void Chain() {
        anim->OnEnd([this] {
            ++ends;
            endFrame = frame;
        });
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback fired inside it sees the number of the frame
            // now running, starting at 1.
            ++frame;
            h.Step();
        }
    }

    testsupport::ScriptHarness h;
    eng::GameObject* root = nullptr;
    LTTweenAnimation* anim = nullptr;
    int starts = 0;
    int ends = 0;
    int frame = 0;
    int endFrame = -1;
};

TEST_F(LTTweenAnimationTest, ResetsPutBackTheStoredValuesByKindAndMode) {
    using C = LTTweenAnimation::LTCoordMode;
    using A = LTTweenAnimation::LTAlphaMode;
    using R = LTTweenAnimation::LTRotateMode;
    using K = LTTweenAnimation::LTColorMode;
    using S = LTTweenAnimation::LTScaleMode;
    using V = LTTweenAnimation::LTVector3Mode;
    // disturb moves the object away from the stored value, and check looks at it after the reset.
    // Parts the mode does not cover must keep what disturb wrote.
    struct Case {
        const char* name;
        Json item;
        std::function<void(eng::GameObject&)> disturb;
        std::function<void(eng::GameObject&)> check;
    };
    auto vec = [](base::Vector3 v) { return Json::array({v.x, v.y, v.z}); };
    // A case's index is also its item's index, and its object's id is 10 more. The text case has
    // to stay at index 7, because its object is replaced by that number further down.
    const Case cases[] = {
        {"move append-local on y keeps x and z",
         {{"_mode_move", C::AppendLocal}, {"_vtMode", V::Y}, {"_origvValue", vec({1, 2, 3})}},
         [](eng::GameObject& go) { go.GetTransform()->SetLocalPosition({5, 6, 7}); },
         [](eng::GameObject& go) { EXPECT_EQ(go.GetTransform()->LocalPosition(), base::Vector3(5, 2, 7)); }},
        {"move world on all axes",
         {{"_mode_move", C::World}, {"_origvValue", vec({1, 2, 3})}},
         [](eng::GameObject& go) { go.GetTransform()->SetPosition({5, 6, 7}); },
         [](eng::GameObject& go) { EXPECT_EQ(go.GetTransform()->Position(), base::Vector3(1, 2, 3)); }},
        {"scale of the object on x",
         {{"_ltType", T::Scale}, {"_mode_scale", S::scale_GameObject}, {"_vtMode", V::X}, {"_origvValue", vec({1, 1, 1})}},
         [](eng::GameObject& go) { go.GetTransform()->SetLocalScale({2, 2, 2}); },
         [](eng::GameObject& go) { EXPECT_EQ(go.GetTransform()->LocalScale(), base::Vector3(1, 2, 2)); }},
        {"turn about an axis puts back a position",
         {{"_ltType", T::Rotate}, {"_mode_rotate", R::rotateAround_GameObject}, {"_origvValue", vec({4, 0, 0})}},
         [](eng::GameObject& go) {
             // A quarter turn about the origin takes (4, 0, 0) to (0, 4, 0) and leaves an angle of
             // 90. The reset undoes the position and not the angle.
             go.GetTransform()->SetPosition({0, 4, 0});
             go.GetTransform()->SetLocalEulerAngles({0, 0, 90});
         },
         [](eng::GameObject& go) {
             EXPECT_EQ(go.GetTransform()->Position(), base::Vector3(4, 0, 0));
             EXPECT_NEAR(go.GetTransform()->LocalEulerAngles().z, 90, 1e-3) << "the angle stays";
         }},
        {"turn of a rectangle puts back its anchored position",
         {{"_ltType", T::Rotate}, {"_mode_rotate", R::rotateAroundLocal_RectTransform}, {"_origvValue", vec({7, 8, 9})}},
         [](eng::GameObject& go) { static_cast<eng::RectTransform*>(go.GetTransform())->SetAnchoredPosition({0, 0}); },
         [](eng::GameObject& go) {
             // An anchored position has only x and y, so the 9 of the stored vector plays no part.
             EXPECT_EQ(static_cast<eng::RectTransform*>(go.GetTransform())->AnchoredPosition(), base::Vector2(7, 8));
         }},
        {"canvas group alpha",
         {{"_ltType", T::Alpha}, {"_mode_alpha", A::alphaCanvas_CanvasGroup}, {"_origValue", 0.25}},
         [](eng::GameObject& go) { go.GetComponent<eng::CanvasGroup>()->SetAlpha(1); },
         [](eng::GameObject& go) { EXPECT_FLOAT_EQ(go.GetComponent<eng::CanvasGroup>()->Alpha(), 0.25f); }},
        {"rectangle alpha falls back to the raw image, colour kept",
         {{"_ltType", T::Alpha}, {"_mode_alpha", A::alpha_RectTransform}, {"_origValue", 0.5}},
         [](eng::GameObject& go) { go.GetComponent<eng::RawImage>()->SetColor({0.2f, 0.3f, 0.4f, 1}); },
         [](eng::GameObject& go) {
             // Only the alpha comes from the item: 1 becomes 0.5, and red, green and blue stay as
             // disturbed.
             EXPECT_EQ(go.GetComponent<eng::RawImage>()->Color(), base::Color(0.2f, 0.3f, 0.4f, 0.5f));
         }},
        {"text colour keeps its alpha",
         {{"_ltType", T::Color}, {"_mode_color", K::colorText_RectTransform}, {"_origclValue", {1, 0, 0, 1}}},
         [](eng::GameObject& go) { go.GetComponent<eng::Text>()->SetColor({0, 1, 0, 0.5f}); },
         [](eng::GameObject& go) { EXPECT_EQ(go.GetComponent<eng::Text>()->Color(), base::Color(1, 0, 0, 0.5f)); }},
    };
    Json objects = Json::array();
    Json items = Json::array();
    int id = 10;
    for (const Case& c : cases) {
        (void)c;
        Json components = {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}, {{"type", "RawImage"}}};
        objects.push_back(Object(id, std::to_string(id).c_str(), components));
        // The case's fields are merged over T::Move, so a case that names its own _ltType gets
        // that kind.
        items.push_back(Item(id, T::Move, c.item));
        ++id;
    }
    // Texts cannot share an object with an image: the text case gets its own.
    objects[7] = Object(17, "17", {{{"type", "RectTransform"}}, {{"type", "Text"}}});
    Make(items, objects);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        eng::GameObject& go = *Find(std::to_string(10 + i).c_str());
        cases[i].disturb(go);
        anim->ResetTween(static_cast<int>(i));
        cases[i].check(go);
    }
}

TEST_F(LTTweenAnimationTest, ObjectAlphaFallsBackFromTheSpriteToTheMaterialsAndTheChildren) {
    using A = LTTweenAnimation::LTAlphaMode;
    Json alpha = {{"_mode_alpha", A::alpha_GameObject}, {"_origValue", 0.5}};
    auto mesh = [](const char* slot) { return Json{{"type", "MeshRenderer"}, {"fields", {{"sharedMaterial", Material(slot)}}}}; };
    // One object for each stage of the fallback: a sprite renderer beside a mesh, a material with
    // _Color, a material with _TintColor, and a parent with no renderer whose child has one.
    Make({Item(10, T::Alpha, alpha), Item(11, T::Alpha, alpha), Item(12, T::Alpha, alpha), Item(13, T::Alpha, alpha)},
         {Object(10, "Sprite", {{{"type", "SpriteRenderer"}}, mesh("_Color")}), Object(11, "Main", {mesh("_Color")}),
          Object(12, "Tint", {mesh("_TintColor")}),
          Object(13, "Parent", Json::array(), {Object(14, "Kid", {mesh("_Color")})})});
    anim->ResetAllTween();
    EXPECT_FLOAT_EQ(Find("Sprite")->GetComponent<eng::SpriteRenderer>()->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(Find("Sprite")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->MainColor().a, 1.0f)
        << "the sprite renderer comes first";
    EXPECT_FLOAT_EQ(Find("Main")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->MainColor().a, 0.5f);
    EXPECT_FLOAT_EQ(Find("Tint")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->GetColor("_TintColor").a, 0.5f);
    EXPECT_FLOAT_EQ(Find("Parent/Kid")->GetComponent<eng::MeshRenderer>()->SharedMaterial()->MainColor().a, 0.5f);
}

TEST_F(LTTweenAnimationTest, ARunEndsOnceWhenItsLongestItemCompletes) {
    // The longest item takes 2 s, which is 120 frames. The two items of 0.5 s are over at about
    // frame 30 and must not end the run.
    Make({Item(10, T::Move, {{"_fTime", 2.0}}), Item(11, T::Move, {}), Item(12, T::Move, {{"_nGroup", 1}})},
         {Object(10, "A"), Object(11, "B"), Object(12, "C")});
    Chain();
    anim->Play();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(anim->IsPlaying());
    // While it runs, Play does nothing and fires no start.
    anim->Play();
    EXPECT_EQ(starts, 1);
    Step(119);
    EXPECT_EQ(ends, 0);
    // 119 frames are 1.983 s. The three more leave room for rounding in the summed frame times,
    // and endFrame below makes sure that the end did not come early.
    Step(3);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(endFrame, 120);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->PendingCompletions(), 0);
    // One more second, in which a late completion would show up as a second end.
    Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(h.Logs().Count("不存在此item"), 0);
}

TEST_F(LTTweenAnimationTest, PingPongCountsRoundTripsAndEndsWhereItStarted) {
    // With ping-pong, _nCount counts the way there and back: 3 * 2 * 0.5 s = 3 s, or 180 frames.
    // Counting single legs would end the run at 1.5 s.
    Make({Item(10, T::Move, {{"_mode_move", LTTweenAnimation::LTCoordMode::Local},
                             {"_vtValue", {0, 10, 0}}, {"_nCount", 3}, {"_ispingpongLoop", true}})},
         {Object(10, "A")});
    Chain();
    anim->Play();
    Step(175);  // 2.92 s: three round trips of 1 s are not over
    EXPECT_EQ(ends, 0);
    Step(8);
    EXPECT_EQ(ends, 1);
    // After whole round trips the object is back where it began, not at the target height of 10.
    EXPECT_EQ(Find("A")->GetTransform()->LocalPosition(), base::Vector3(0, 0, 0));
}

TEST_F(LTTweenAnimationTest, StopNeverEndsAndStopGroupLeavesTheOtherGroups) {
    Make({Item(10, T::Move, {{"_nGroup", 1}, {"_fTime", 1.0}}), Item(11, T::Move, {{"_nGroup", 2}, {"_fTime", 1.0}})},
         {Object(10, "A"), Object(11, "B")});
    Chain();
    anim->Play();
    Step(10);
    // Group 1 is stopped at frame 10 of 60. The run then waits for group 2 alone, which is over
    // within the 70 frames stepped in all.
    anim->StopGroup(1);
    EXPECT_FALSE(anim->IsGroupTweening(1));
    EXPECT_TRUE(anim->IsGroupTweening(2));
    Step(60);
    EXPECT_EQ(ends, 1) << "the other group still ends the run";

    Chain();
    anim->AnimationReset();
    anim->Play();
    Step(10);
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    // Stop drops the callback too. The 120 frames that follow are twice the items' length, yet
    // ends stays at the 1 left by the first run.
    EXPECT_EQ(anim->EndCallbackCount(), 0);
    Step(120);
    EXPECT_EQ(ends, 1);
}

TEST_F(LTTweenAnimationTest, RunsWithNothingToWaitForEndOnTheNextFrame) {
    struct Case {
        const char* name;
        Json items;
    };
    // None of these gives the run anything to wait for. The second list holds an item without
    // _gameobject and also a null entry. The endless item has a valid target but can never
    // complete.
    const Case cases[] = {
        {"no items", Json::array()},
        {"an item without an object", Json::array({{{"_ltType", 0}, {"_fTime", 1}}, nullptr})},
        {"an item whose component is missing", Json::array({Item(10, T::Alpha, {})})},
        {"an item that loops for ever", Json::array({Item(10, T::Move, {{"_nCount", 0}})})},
        {"an item of a kind that does not exist", Json::array({Item(10, static_cast<T>(9), {})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counters have to be set back by hand.
        ends = 0;
        frame = 0;
        Make(c.items, {Object(10, "A")});
        Chain();
        anim->Play();
        // Ending a frame later means that the code after Play has run before the callback fires.
        EXPECT_EQ(ends, 0) << "never inside Play";
        Step(1);
        EXPECT_EQ(ends, 1);
        // Stops the endless item before its object is destroyed, so nothing runs on into the next
        // case.
        anim->Stop();
        eng::GameObject::Destroy(root);
        h.Step();
    }
}

TEST_F(LTTweenAnimationTest, ATargetDestroyedMidRunLeavesTheRun) {
    Make({Item(10, T::Move, {{"_fTime", 3.0}}), Item(11, T::Move, {})}, {Object(10, "A"), Object(11, "B")});
    Chain();
    anim->Play();
    Step(5);
    // A would need 180 frames. With it gone the run waits for B alone, whose 30 frames are over
    // within the 45 stepped.
    eng::GameObject::Destroy(Find("A"));
    Step(40);
    EXPECT_EQ(ends, 1);
    // One line for the lost target, although many frames follow.
    EXPECT_EQ(h.Logs().Count("destroyed mid-tween"), 1);
}

TEST_F(LTTweenAnimationTest, AnEndCallbackMayPlayAgain) {
    Make({Item(10, T::Move, {{"_fTime", 0.1}})}, {Object(10, "A")});
    int replays = 0;
    // Play is called while the old run is still ending, so the clean-up of that run must not touch
    // what is started here.
    anim->OnEnd([&] {
        ++replays;
        anim->AnimationReset();
        anim->Play();
    });
    anim->Play();
    // 0.1 s is 6 frames. After 10 frames the first run is over and the replay is only part of the
    // way through, so replays is 1.
    Step(10);
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(anim->IsPlaying()) << "the new run is not wiped by the end of the old one";
    Chain();
    Step(10);
    EXPECT_EQ(ends, 1);
}

}  // namespace
