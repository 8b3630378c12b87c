/*
 * Checks the static UI helpers: alpha and slider animations run as tasks, queries for loaded and
 * shown forms, and the calls that close many forms at once. The fixture registers three logic
 * types and one form for each. One of them closes a further form while it is being closed, and
 * another does not derive from the form base, which brings out the awkward cases in the walks over
 * open forms. The fade tests step frames of 0.1 seconds, so each intermediate value can be
 * calculated.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/world/Camera.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIModule.h"
#include "scripting/UGuiForm.h"
#include "scripting/UIExtension.h"
#include "tests/support/FormHarness.h"

namespace {

using GameMain::Runtime::UGuiForm;
using GameMain::Runtime::UIExtension;
using testsupport::FormHarness;
using Json = nlohmann::ordered_json;

// A form that closes another one when it closes.
class ClosingForm final : public UGuiForm {
public:
    // Static because the engine creates the logic from its registered name, leaving the test no
    // constructor to pass the target through.
    static inline UGuiForm* alsoClose = nullptr;
    void OnClose(bool isShutdown, const std::any& userData) override {
        // The base runs first, so this form's own closing is done before the other form's begins.
        UGuiForm::OnClose(isShutdown, userData);
        // The exchange empties the pointer before the nested close starts, so a target is used
        // once and does not carry over to a later close.
        if (UGuiForm* other = std::exchange(alsoClose, nullptr)) UIExtension::CloseUIForm(other);
    }
};

// A form logic that is not a form base.
class BareLogic final : public fw::UIFormLogic {};

Json Form(const char* name, const char* logic) {
    return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", logic}}}}};
}

class UIExtensionTest : public ::testing::Test {
protected:
    UIExtensionTest() {
        eng::ComponentTypes::Register<UGuiForm>("UGuiForm");
        eng::ComponentTypes::Register<ClosingForm>("ClosingForm");
        eng::ComponentTypes::Register<BareLogic>("BareLogic");
        f.AddForm("A", Form("A", "UGuiForm"));
        f.AddForm("B", Form("B", "ClosingForm"));
        f.AddForm("Bare", Form("Bare", "BareLogic"));
    }
    // Unchecked cast, so it must not be given the "Bare" form, whose logic is not a UGuiForm.
    static UGuiForm* Logic(fw::UIForm* form) { return static_cast<UGuiForm*>(form->Logic()); }
    // Keeps the order in which the helper returns the forms, which the comparisons below rely on.
    std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (fw::UIForm* form : UIExtension::GetAllOpenUIForms()) names.push_back(form->Name());
        return names;
    }
    FormHarness f;
};

TEST_F(UIExtensionTest, FadesStepAtEndOfFrameAndLandExactly) {
    eng::GameObject* go = eng::GameObject::Create("Fader");
    auto* group = go->AddComponent<eng::CanvasGroup>();
    // Sets a frame length of 0.1 seconds for the step a task takes as soon as it is started.
    f.Step(1, 0.1);
    struct Case {
        double duration;
        std::vector<float> steps;  // the alpha after the start, then after each frame
        // Counts the frames until the task has ended, which is one more than the value needs: in
        // the 0.3 second case alpha is 0 after two frames, but the task still runs until the
        // third.
        int framesToEnd;
    };
    // For 0.3 seconds, each 0.1 second frame moves a third of the way: 2/3, 1/3, 0. Durations of
    // zero and below land on the target at once and end without waiting for a frame, so nothing is
    // divided by them.
    for (const Case& c : {Case{0.3, {2.0f / 3, 1.0f / 3, 0, 0}, 3}, Case{0, {0}, 0}, Case{-1, {0}, 0}}) {
        group->SetAlpha(1);
        eng::TaskId task = group->StartTask(UIExtension::FadeToAlpha(group, 0, c.duration));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_NEAR(group->Alpha(), c.steps[i], 1e-5) << c.duration << " step " << i;
            EXPECT_EQ(group->IsTaskRunning(task), static_cast<int>(i) < c.framesToEnd) << c.duration << " step " << i;
            // No frame follows the last entry, so the exact check below sees the state that entry
            // described.
            if (i + 1 < c.steps.size()) f.Step(1, 0.1);
        }
        // Compared exactly, unlike the steps: the fade has to finish on the target itself, not on
        // a rounded value near it.
        EXPECT_EQ(group->Alpha(), 0.0f) << c.duration;
    }
}

TEST_F(UIExtensionTest, AStoppedFadeStaysAndOneWhoseTargetGoesEnds) {
    eng::GameObject* runner = eng::GameObject::Create("Runner");
    auto* slider = runner->AddComponent<eng::Slider>();
    eng::GameObject* other = eng::GameObject::Create("Other");
    auto* group = other->AddComponent<eng::CanvasGroup>();
    f.Step(1, 0.1);
    eng::TaskId move = slider->StartTask(UIExtension::SmoothValue(slider, 1, 0.4));
    // One step of 0.1 out of 0.4 seconds covers a quarter of the way from 0 to 1.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5);
    slider->StopTask(move);
    f.Step(2, 0.1);
    // Stopping leaves the value where it was; it neither jumps to 1 nor returns to 0.
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-5);

    // The slider runs the task while the alpha belongs to another object, so the task can outlive
    // its target. It has to notice that and end although its runner is still alive.
    eng::TaskId fade = slider->StartTask(UIExtension::FadeToAlpha(group, 0, 1));
    eng::GameObject::Destroy(other);
    f.Step(1, 0.1);
    EXPECT_FALSE(slider->IsTaskRunning(fade));
}

TEST_F(UIExtensionTest, OpenMeansShownAndAFormLogicThatIsNoFormBaseIsNeverOpen) {
    fw::UIForm* a = f.Open("A");
    fw::UIForm* bare = f.Open("Bare");
    fw::UIForm* b = f.Open("B", "Top");
    ASSERT_TRUE(a && bare && b);
    // All three count as loaded, Bare included; the open list below leaves Bare out.
    EXPECT_EQ(UIExtension::GetAllLoadedUIForms().size(), 3u);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "B"}));
    Logic(a)->SetIsShow(false);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"B"}));
    EXPECT_EQ(UIExtension::GetGroupAllOpenUIForms("Default")->size(), 0u);
    // True although the list above is empty: the group still holds the hidden A and Bare. The two
    // queries cannot stand in for each other.
    EXPECT_TRUE(UIExtension::IsGroupHaveOpenUIForm("Default"));
    // An unknown group gives an empty optional, which differs from a known group with an empty
    // list.
    EXPECT_FALSE(UIExtension::GetGroupAllOpenUIForms("nope"));
    EXPECT_FALSE(UIExtension::IsGroupHaveOpenUIForm("nope"));
    UIExtension::CloseGroupAllOpenUIForm("nope");
    // The camera is looked up on the UI module's own object, so there is none until the next line
    // adds one.
    EXPECT_EQ(UIExtension::GetUICamera(), nullptr);
    f.UI().GetGameObject()->AddComponent<eng::Camera>();
    EXPECT_EQ(UIExtension::GetUICamera(), f.UI().GetGameObject()->GetComponent<eng::Camera>());
}

TEST_F(UIExtensionTest, ClosingAllClosesEachOpenFormOnceEvenWhenOneClosesAnother) {
    // Walk order: groups in order, each bottom first. B comes first and closes A as it goes;
    // A's turn then finds it closed.
    struct Case {
        const char* what;
        const char* groupOfA;
        void (*closeAll)();
    };
    for (Case c : {Case{"one group", "Default", [] { UIExtension::CloseGroupAllOpenUIForm("Default"); }},
                   Case{"all groups", "Top", [] { UIExtension::CloseAllOpenUIForm(); }}}) {
        // B is opened before A so that it lies beneath it in the shared group and is closed first.
        fw::UIForm* b = f.Open("B");
        fw::UIForm* a = f.Open("A", c.groupOfA);
        ASSERT_TRUE(a && b) << c.what;
        // Set anew for each round, because closing B empties it.
        ClosingForm::alsoClose = Logic(a);
        f.Script().Logs().Clear();
        c.closeAll();
        EXPECT_FALSE(Logic(a)->Available()) << c.what;
        EXPECT_FALSE(Logic(b)->Available()) << c.what;
        EXPECT_EQ(f.Script().Logs().Count("is not open"), 0) << c.what;
        // The forms are collected before closing starts, so A is still in the walk after B has
        // closed it. It has to be recognised and skipped once, not closed twice.
        EXPECT_EQ(f.Script().Logs().Count("A UI form closed meanwhile is skipped."), 1) << c.what;
    }
}

TEST_F(UIExtensionTest, CloseAllExceptKeepsTheFormsOfThatNameAndANullFormClosesNothing) {
    fw::UIForm* a = f.Open("A");
    fw::UIForm* b = f.Open("B", "Top");
    fw::UIForm* a2 = f.Open("A", "Top");
    ASSERT_TRUE(a && b && a2);
    UIExtension::CloseAllOpenUIFormExcept(nullptr);
    EXPECT_EQ(f.Script().Logs().Count("CloseAllOpenUIFormExcept needs the form to keep"), 1);
    EXPECT_EQ(OpenNames().size(), 3u);
    // Forms are matched by name, not by instance: passing the A in one group also keeps the A in
    // "Top".
    UIExtension::CloseAllOpenUIFormExcept(Logic(a));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"A", "A"}));
}

}  // namespace
