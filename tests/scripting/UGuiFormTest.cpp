/*
 * Opens small JSON-described forms through a form harness and checks the form base: canvas
 * sorting, fading and immediate closing, taps on hidden forms, and the shared main font. Helper
 * functions build the form descriptions, the fixture makes the logic type known by name, and each
 * test then adds, opens and steps forms. Time moves only when a test steps the harness, so fades
 * can be checked frame by frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UIModule.h"
#include "scripting/UGuiForm.h"
#include "scripting/UGuiGroupHelper.h"
#include "tests/support/FormHarness.h"

namespace {

using GameMain::Runtime::UGuiForm;
using GameMain::Runtime::UGuiGroupHelper;
using testsupport::FormHarness;
using Json = nlohmann::ordered_json;

// With anchors and pivot at zero, x and y place the rectangle's lower left corner relative to the
// parent's. Rect(100, 100, 200, 80) therefore spans 100 to 300 across and 100 to 180 up.
Json Rect(float x, float y, float w, float h) {
    return {{"type", "RectTransform"},
            {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}}};
}

// A form whose logic is the plain form base.
Json PlainForm(const char* name, int sortingOrder, Json children = Json::array()) {
    // The canvas's authored sortingOrder is what the form logic later reports as OriginalDepth.
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"fields", {{"sortingOrder", sortingOrder}}}}, {{"type", "UGuiForm"}}}},
            {"children", std::move(children)}};
}

Json NestedCanvas(const char* name, int sortingOrder, bool active = true) {
    // overrideSorting gives the child canvas a sorting order of its own instead of drawing with
    // its parent.
    return {{"name", name},
            {"active", active},
            {"components",
             {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"fields", {{"overrideSorting", true}, {"sortingOrder", sortingOrder}}}}}}};
}

class UGuiFormTest : public ::testing::Test {
protected:
    // Form descriptions refer to the logic by this string, so it has to be registered before a
    // form is opened.
    UGuiFormTest() { eng::ComponentTypes::Register<UGuiForm>("UGuiForm"); }
    // Lets a failed open through as null. The cast is unchecked and holds because the forms in
    // these tests carry UGuiForm as their logic.
    static UGuiForm* Logic(fw::UIForm* form) { return form ? static_cast<UGuiForm*>(form->Logic()) : nullptr; }
    static int Order(fw::UIForm* form, const char* child) {
        return form->GetTransform()->Find(child)->GetComponent<eng::Canvas>()->SortingOrder();
    }
    FormHarness f;
};

TEST_F(UGuiFormTest, CanvasesSortByGroupDepthFormDepthAndTheirOffsets) {
    f.AddForm("Filler", PlainForm("Filler", 0));
    // Authored orders are 3 for the form, 8 for Nested and 4 for the inactive Hidden.
    f.AddForm("Sorted", PlainForm("Sorted", 3, {NestedCanvas("Nested", 8), NestedCanvas("Hidden", 4, false)}));
    fw::UIForm* low = f.Open("Filler", "Top");
    fw::UIForm* mid = f.Open("Filler", "Top");
    fw::UIForm* sorted = f.Open("Sorted", "Top");
    ASSERT_TRUE(low && mid && sorted);
    UGuiForm* logic = Logic(sorted);
    struct Case {
        const char* what;
        // Expected absolute sorting orders, after group and form depth are added to the authored
        // ones.
        int form, nested, hidden;
    };
    auto check = [&](const Case& c) {
        EXPECT_EQ(logic->Depth(), c.form) << c.what;
        EXPECT_EQ(Order(sorted, "Nested"), c.nested) << c.what;
        EXPECT_EQ(Order(sorted, "Hidden"), c.hidden) << c.what;
    };
    EXPECT_EQ(logic->OriginalDepth(), 3);
    // The group adds 100 and each form depth adds 20, so depth 2 gives 100 + 40 + 3 = 143. Nested
    // becomes 140 + 8 = 148 and Hidden 140 + 4 = 144, which shows that inactive canvases are
    // updated too.
    check({"depth 2 of group depth 1", 143, 148, 144});
    f.UI().CloseUIForm(low);
    f.UI().CloseUIForm(mid);
    // With both forms beneath gone, the depth falls to 0 and the form sorts at 100 + 0 + 3 = 103.
    // The orders are worked out from the authored offsets again, not added on top of the earlier
    // 143.
    check({"depth 0 of group depth 1", 103, 108, 104});
    // The group's own canvas sorts at 100 per group depth, stretched over the root canvas.
    eng::GameObject* group = f.UI().GetUIGroup("Top")->Root();
    EXPECT_EQ(group->GetComponent<eng::Canvas>()->SortingOrder(), 100);
    EXPECT_EQ(group->GetComponent<UGuiGroupHelper>()->GroupDepth(), 1);
    auto* rect = static_cast<eng::RectTransform*>(group->GetTransform());
    EXPECT_EQ(rect->Rect().Size(), base::Vector2(1280, 720));
}

TEST_F(UGuiFormTest, TheFadingCloseStepsAtEndOfFrameThenClosesAndTheFormReopensVisible) {
    f.AddForm("Fading", PlainForm("Fading", 0));
    fw::UIForm* form = f.Open("Fading");
    UGuiForm* logic = Logic(form);
    // The first fade step happens inside Close and uses the last frame's length, so one frame of
    // 0.1 seconds has to pass first.
    f.Step(1, 0.1);
    eng::CanvasGroup* group = logic->CanvasGroup();
    logic->Close({}, false);
    // Read before any further frame: Close has already taken the alpha from 1 to 2/3.
    std::vector<float> seen{group->Alpha()};
    for (int i = 0; i < 2; ++i) {
        f.Step(1, 0.1);
        seen.push_back(group->Alpha());
        EXPECT_TRUE(logic->Available());
        EXPECT_TRUE(logic->IsShow()) << "the show flag stays during the fade";
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 2.0f / 3, 1e-5);
    EXPECT_NEAR(seen[1], 1.0f / 3, 1e-5);
    EXPECT_NEAR(seen[2], 0.0f, 1e-5);
    // The alpha reached zero a frame ago, yet the form was still available then; the close itself
    // comes with this extra frame.
    f.Step(1, 0.1);
    EXPECT_FALSE(logic->Available());
    // Closing puts the alpha back to 1. The same instance is handed out again on the next open,
    // and without the reset it would reappear fully transparent.
    EXPECT_EQ(group->Alpha(), 1.0f);
    fw::UIForm* again = f.Open("Fading");
    EXPECT_EQ(again, form);
    EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(UGuiFormTest, ASecondCloseRestartsTheFadeAndAnImmediateOneEndsIt) {
    f.AddForm("Fading", PlainForm("Fading", 0));
    UGuiForm* logic = Logic(f.Open("Fading"));
    f.Step(1, 0.1);
    logic->Close({}, false);
    f.Step(1, 0.1);
    float before = logic->CanvasGroup()->Alpha();
    logic->Close({}, false);
    // Alpha went from 1 to 2/3 on the first Close and to 1/3 after one frame. The new fade starts
    // there and takes a third off at once, leaving 2/9.
    EXPECT_NEAR(logic->CanvasGroup()->Alpha(), before * 2 / 3, 1e-5) << "a new fade from where the first stood";
    // Two frames bring 2/9 down to 1/9 and then 0, which is one frame short of closing, so the
    // immediate Close still meets an open form.
    f.Step(2, 0.1);
    EXPECT_TRUE(logic->Available());
    logic->Close({}, true);
    EXPECT_FALSE(logic->Available());
    EXPECT_EQ(logic->CanvasGroup()->Alpha(), 1.0f);
    // Enough frames for a leftover fade to finish and try to close the form a second time, which
    // would be logged.
    f.Step(3, 0.1);
    EXPECT_EQ(f.Script().Logs().Count("is not open"), 0) << "the stopped fade closes nothing later";

    // Close(userData) never fades.
    logic = Logic(f.Open("Fading"));
    logic->Close({});
    EXPECT_FALSE(logic->Available());
}

TEST_F(UGuiFormTest, OnlyAShownFormTakesTaps) {
    f.AddForm("Tappable", PlainForm("Tappable", 0,
                                    {{{"name", "Button"},
                                      {"components", {Rect(100, 100, 200, 80), {{"type", "Image"}}, {{"type", "Button"}}}}}}));
    fw::UIForm* form = f.Open("Tappable");
    UGuiForm* logic = Logic(form);
    eng::GameObject* button = form->GetTransform()->Find("Button")->GetGameObject();
    int clicks = 0;
    button->GetComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    f.Script().Framework().Engine().TapObject(*button);
    EXPECT_EQ(clicks, 1);
    // Hiding does not close the form: the same button works again once the flag is set back.
    logic->SetIsShow(false);
    f.Script().Framework().Engine().TapObject(*button);
    EXPECT_EQ(clicks, 1);
    logic->SetIsShow(true);
    f.Script().Framework().Engine().TapObject(*button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UGuiFormTest, ANullMainFontIsRefusedAndTheOneBeforeStays) {
    f.Script().Framework().Content().AddText("Assets/Fonts/Main.otf", "font");
    std::shared_ptr<eng::Font> font = eng::Font::Load("Assets/Fonts/Main.otf");
    ASSERT_TRUE(font);
    UGuiForm::SetMainFont(font);
    // The refusal is logged once and leaves the static font as it was, so forms sharing it are
    // unaffected.
    UGuiForm::SetMainFont(nullptr);
    EXPECT_EQ(UGuiForm::MainFont(), font);
    EXPECT_EQ(f.Script().Logs().Count("Main font is invalid."), 1);
    // Gives the temporary label a frame to disappear before it is searched for.
    f.Step();
    EXPECT_EQ(eng::GameObject::Find("MainFont"), nullptr) << "the label that used it is gone again";
}

}  // namespace
