/*
 * Drives the UI module through opening, closing, pooling, stacking and failing, and compares the
 * exact order of callbacks that the forms receive. RecordingLogic writes its callbacks into
 * g_Steps, and two event handlers collect the serial ids of successful opens and the messages of
 * failed ones. FormSetup registers the component types and supplies the form templates from which
 * the harness is built. An open finishes on a later frame, so tests step between the request and
 * the check, whereas closing and refocusing call the form's logic at once.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EventHandler.h"
#include "platform/framework/EventModule.h"
#include "platform/framework/Modules.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UIGroupHelper.h"
#include "platform/framework/UIModule.h"
#include "platform/framework/events/OpenUIFormFailureEventArgs.h"
#include "platform/framework/events/OpenUIFormSuccessEventArgs.h"
#include "tests/support/FrameworkHarness.h"

namespace {

using testsupport::FrameworkHarness;
using testsupport::FrameworkSetup;

// Every step any form logic is told, as "<object>.<step>".
std::vector<std::string> g_Steps;

// A form logic that notes its steps under the name of its game object. Init, Open, Close, Pause
// and Resume run the base step first, because the base is what shows and hides the form and the
// tests also check Visible. A new override must note its step too, or the compared lists will not
// show it.
class RecordingLogic final : public fw::UIFormLogic {
public:
    void OnInit(const std::any& ud) override {
        UIFormLogic::OnInit(ud);
        Note("Init");
    }
    void OnRecycle() override { Note("Recycle"); }
    void OnOpen(const std::any& ud) override {
        UIFormLogic::OnOpen(ud);
        Note("Open");
    }
    void OnClose(bool shutdown, const std::any& ud) override {
        UIFormLogic::OnClose(shutdown, ud);
        Note("Close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Note("Pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Note("Resume");
    }
    void OnCover() override { Note("Cover"); }
    void OnReveal() override { Note("Reveal"); }
    void OnRefocus(const std::any&) override { Note("Refocus"); }
    // Counted instead of noted: a note per frame would land in the step lists that tests compare
    // as a whole.
    void OnUpdate(float, float) override { ++updates; }
    void OnDepthChanged(int group, int depth) override {
        Note("Depth " + std::to_string(group) + "," + std::to_string(depth));
    }
    // Belongs to the instance and is not reset when the form closes or is recycled.
    int updates = 0;

private:
    // The object name comes from the template, so opening A.prefab gives notes such as "A.Open".
    void Note(const std::string& step) { g_Steps.push_back(GetGameObject()->Name() + "." + step); }
};

// Records the SetDepth calls of the group helpers.
class DepthHelper final : public fw::UIGroupHelper {
public:
    void SetDepth(int d) override { depth = d; }
    // Starts at -1, a depth that neither test group uses, so a SetDepth call that never came would
    // show.
    int depth = -1;
};

std::vector<int> g_Opened;
std::vector<std::string> g_Failed;
void OnOpened(const void*, const fw::GameEventArgs& e) {
    // The cast is unchecked; it holds because the fixture subscribes this handler to the success
    // event's id alone. The same goes for OnFailed and the failure event.
    g_Opened.push_back(static_cast<const fw::OpenUIFormSuccessEventArgs&>(e).serialId);
}
void OnFailed(const void*, const fw::GameEventArgs& e) {
    g_Failed.push_back(static_cast<const fw::OpenUIFormFailureEventArgs&>(e).errorMessage);
}

FrameworkSetup FormSetup() {
    // The templates and the module's helper field refer to these types by name, so they are
    // registered before the harness is built from the setup.
    eng::ComponentTypes::Register<RecordingLogic>("RecordingLogic");
    eng::ComponentTypes::Register<DepthHelper>("DepthHelper");
    FrameworkSetup setup;
    setup.Fields("UIModule", {{"m_UIGroups", {{{"name", "Low"}, {"depth", 0}}, {{"name", "High"}, {"depth", 2}}}},
                              {"m_UIGroupHelperTypeName", "DepthHelper"}});
    for (const char* name : {"A", "B", "C"})
        setup.File(std::string("Assets/Forms/") + name + ".prefab",
                   std::string(R"({"name":")") + name + R"(","components":[{"type":"RecordingLogic"}]})");
    // A template without any component, for the open that must fail for want of a form logic.
    setup.File("Assets/Forms/NoLogic.prefab", R"({"name":"NoLogic","components":[]})");
    return setup;
}

class UIModuleTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so harness and modules exist. The lists are
    // globals that outlive a test and have to be emptied for the next one.
    UIModuleTest() {
        g_Steps.clear();
        g_Opened.clear();
        g_Failed.clear();
        h.Step();
        bus->Subscribe(fw::OpenUIFormSuccessEventArgs::EventId, &OnOpened);
        bus->Subscribe(fw::OpenUIFormFailureEventArgs::EventId, &OnFailed);
    }
    // Opens and steps until it is open; the form of that serial id.
    fw::UIForm* Open(const std::string& name, const std::string& group = "Low", bool pauseCovered = false) {
        // One frame is enough for the test templates. If the open failed, the result is null.
        int serial = ui->OpenUIForm("Assets/Forms/" + name + ".prefab", group, 0, pauseCovered);
        h.Step();
        return ui->GetUIForm(serial);
    }
    // Hands over the notes and empties the list, so a call returns what happened since the
    // previous one. Called for its effect alone, it drops the notes of the preparation.
    std::vector<std::string> Steps() { return std::exchange(g_Steps, {}); }

    // Comes first because ui and bus are fetched from the modules that it sets up.
    FrameworkHarness h{FormSetup()};
    fw::UIModule* ui = fw::Modules::Get<fw::UIModule>();
    fw::EventModule* bus = fw::Modules::Get<fw::EventModule>();
};

TEST_F(UIModuleTest, GroupsComeFromTheSceneWithTheirHelpers) {
    ASSERT_EQ(ui->GetAllUIGroups().size(), 2u);
    fw::UIGroup* high = ui->GetUIGroup("High");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->Depth(), 2);
    EXPECT_EQ(high->Root()->GetTransform()->Parent(), ui->GetTransform());
    // The cast relies on the setup naming DepthHelper as the helper type.
    EXPECT_EQ(static_cast<DepthHelper*>(high->Helper())->depth, 2);
    EXPECT_EQ(ui->GetUIGroup("nope"), nullptr);
    // A name already in use is refused, even with another depth.
    EXPECT_FALSE(ui->AddUIGroup("Low", 5));
}

TEST_F(UIModuleTest, AnOpenCompletesOnALaterFrameWithInitOnceAndTheSuccessEvent) {
    int serial = ui->OpenUIForm("Assets/Forms/A.prefab", "Low", 0, false, 7);
    EXPECT_GT(serial, 0);
    EXPECT_TRUE(ui->IsLoadingUIForm(serial));
    EXPECT_EQ(ui->GetUIForm(serial), nullptr);
    h.Step();
    fw::UIForm* form = ui->GetUIForm(serial);
    ASSERT_NE(form, nullptr);
    // The two numbers are the depth of the group and the form's place within it, with 0 at the
    // bottom.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"A.Init", "A.Open", "A.Depth 0,0"}));
    EXPECT_EQ(form->GetUIGroup()->Name(), "Low");
    EXPECT_EQ(form->GetTransform()->Parent(), ui->GetUIGroup("Low")->Root()->GetTransform());
    EXPECT_EQ(form->UIFormAssetName(), "Assets/Forms/A.prefab");
    EXPECT_TRUE(form->Logic()->Visible());
    EXPECT_EQ(g_Opened, (std::vector<int>{serial}));  // the bus dispatch of the same frame
    EXPECT_FALSE(ui->IsLoadingUIForm(serial));

    // Open forms are updated in the Queue stage, closed ones are not.
    auto* logic = static_cast<RecordingLogic*>(form->Logic());
    EXPECT_EQ(logic->updates, 1) << "the frame it opened in";
    h.Step(3);
    // One update in the opening frame and three more here make 4.
    EXPECT_EQ(logic->updates, 4);
    ui->CloseUIForm(form);
    h.Step(2);
    // The logic can still be read after the close because the instance is kept in the pool, not
    // destroyed.
    EXPECT_EQ(logic->updates, 4);
}

TEST_F(UIModuleTest, ClosedInstancesArePooledReusedAndExpireOnRealTime) {
    fw::UIForm* first = Open("A");
    eng::GameObject* instance = first->GetGameObject();
    Steps();
    ui->CloseUIForm(first);
    // No frame is stepped in between: both callbacks happen inside CloseUIForm.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"A.Close", "A.Recycle"}));
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(ui->Pool().Count("Assets/Forms/A.prefab"), 1);

    // The spare opens again, on the next frame, without a second OnInit.
    int serial = ui->OpenUIForm("Assets/Forms/A.prefab", "Low");
    EXPECT_EQ(ui->GetUIForm(serial), nullptr);
    h.Step();
    fw::UIForm* again = ui->GetUIForm(serial);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGameObject(), instance);
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_EQ(Steps(), (std::vector<std::string>{"A.Open", "A.Depth 0,0"}));

    // A spare that waited 60 real seconds is gone (the game's time scale plays no part).
    ui->CloseUIForm(again);
    // The reference turns false once the object is destroyed, where the raw pointer would dangle.
    eng::Ref<eng::GameObject> spare(instance);
    eng::Time::SetScale(0);
    // The spare has waited 59.5 s after this and 60.5 s after the next call, one on each side of
    // the limit of 60.
    h.Engine().StepSeconds(59.5, 0.5);
    EXPECT_TRUE(spare);
    h.Engine().StepSeconds(1, 0.5);
    EXPECT_FALSE(spare);
    Steps();
    Open("A");
    // Init is back in the list, which shows that a new instance was made.
    EXPECT_EQ(Steps(), (std::vector<std::string>{"A.Init", "A.Open", "A.Depth 0,0"}));
}

TEST_F(UIModuleTest, TheGroupStackCoversPausesRevealsAndRefocuses) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> steps;
    };
    fw::UIForm* a = Open("A");
    fw::UIForm* b = nullptr;
    fw::UIForm* c = nullptr;
    Steps();
    // The cases build on each other: the lambdas capture a, b and c by reference, and later ones
    // use forms opened earlier, so the order must stay. When C pauses those below, A gets no
    // second Cover since B covers it already. When C goes, A is resumed but not revealed, as B is
    // still above it. The last case has no Init because it takes the spare B that the case before
    // it left in the pool, and its "2,0" is High's depth 2 with the first place in that group.
    std::vector<Case> cases = {
        {"B on top covers A", [&] { b = Open("B"); }, {"B.Init", "B.Open", "B.Depth 0,1", "A.Cover"}},
        {"C pausing those below", [&] { c = Open("C", "Low", true); },
         {"C.Init", "C.Open", "C.Depth 0,2", "B.Cover", "B.Pause", "A.Pause"}},
        {"C gone: B back on top, both resumed", [&] { ui->CloseUIForm(c); },
         {"C.Close", "B.Resume", "B.Reveal", "A.Resume", "C.Recycle"}},
        {"A refocused", [&] { ui->RefocusUIForm(a); },
         {"A.Depth 0,1", "A.Reveal", "B.Depth 0,0", "B.Cover", "A.Refocus"}},
        {"the bottom one closes: only depths move", [&] { ui->CloseUIForm(b); },
         {"B.Close", "A.Depth 0,0", "B.Recycle"}},
        {"another group has its own stack and depth", [&] { Open("B", "High"); },
         {"B.Open", "B.Depth 2,0"}},
    };
    for (Case& k : cases) {
        k.act();
        EXPECT_EQ(Steps(), k.steps) << k.what;
    }
    // A is alone in Low by now: B left that group and was reopened in High.
    EXPECT_EQ(a->DepthInUIGroup(), 0);
    EXPECT_EQ(ui->GetUIGroup("Low")->CurrentUIForm(), a);
    // A paused form is hidden by the base steps; resumed it shows again.
    EXPECT_TRUE(a->Logic()->Visible());
}

TEST_F(UIModuleTest, BadOpensFailWithAnErrorAndTheFailureEvent) {
    struct Case {
        const char* path;
        const char* group;
        const char* message;
    };
    // An empty message means that the failure's text is not compared, only that the event came
    // once.
    for (Case k : {Case{"Assets/Forms/A.prefab", "nope", "There is no UI group 'nope'."},
                   Case{"Assets/Forms/Missing.prefab", "Low", ""},
                   Case{"Assets/Forms/NoLogic.prefab", "Low", "The template has no form logic on its root."}}) {
        g_Failed.clear();
        int serial = ui->OpenUIForm(k.path, k.group);
        h.Step();
        EXPECT_EQ(ui->GetUIForm(serial), nullptr) << k.path;
        ASSERT_EQ(g_Failed.size(), 1u) << k.path;
        if (*k.message) {
            EXPECT_EQ(g_Failed[0], k.message);
        }
        // The serial id is part of the searched text, so the line belongs to this very open.
        EXPECT_EQ(h.Logs().Count("Open UI form '" + std::string(k.path) + "' (serial id " + std::to_string(serial) +
                                 ") failed"),
                  1);
    }
    // The logic-less instance is not kept anywhere.
    EXPECT_EQ(eng::GameObject::Find("NoLogic"), nullptr);
    // An empty path is turned down at once and gets no serial id.
    EXPECT_EQ(ui->OpenUIForm("", "Low"), 0);
}

TEST_F(UIModuleTest, ClosingWhatIsNotOpenIsAWarningAndAnOpenClosedWhileLoadingNeverOpens) {
    fw::UIForm* a = Open("A");
    ui->CloseUIForm(a);
    Steps();
    // The pointer is still valid after the first close because the instance waits in the pool.
    // Closing or refocusing it again is logged and runs no callback.
    ui->CloseUIForm(a);
    ui->CloseUIForm(12345);
    ui->RefocusUIForm(a);
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(h.Logs().Count("is not open; nothing is closed."), 1);
    EXPECT_EQ(h.Logs().Count("There is no open UI form with serial id 12345"), 1);
    EXPECT_EQ(h.Logs().Count("is not open; it can not be refocused."), 1);

    // Cancelled while its template loads, and while a spare waits for its frame.
    int loading = ui->OpenUIForm("Assets/Forms/B.prefab", "Low");
    // A was closed above, so this open has a spare to use, while B still has to load its template.
    int pooled = ui->OpenUIForm("Assets/Forms/A.prefab", "Low");
    ui->CloseUIForm(loading);
    ui->CloseUIForm(pooled);
    EXPECT_FALSE(ui->IsLoadingUIForm(loading));
    // One frame more than an open needs, so a late arrival of either form would show.
    h.Step(2);
    EXPECT_EQ(ui->GetUIForm(loading), nullptr);
    EXPECT_EQ(ui->GetUIForm(pooled), nullptr);
    EXPECT_EQ(eng::GameObject::Find("B"), nullptr);
    EXPECT_TRUE(g_Opened.size() == 1u);  // only the first open of A
}

}  // namespace
