/*
 * Opens forms that carry LuaUGuiForm, together with small Lua view and ctrl modules, and checks
 * what reaches those modules and when. Recorded calls in the global Calls show the order of the
 * lifecycle, while scripted animation probes with a set number of frames decide when a form starts
 * to take input and when a close is completed. The control tests bind Lua functions, fire the
 * events from C++ and look at what ran. The last tests close, reopen and destroy forms to see
 * which bindings survive and whether references into Lua are returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/InputField.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIModule.h"
#include "platform/lua/Convert.h"
#include "scripting/DataConverter.h"
#include "scripting/LuaUGuiForm.h"
#include "tests/support/AnimationProbe.h"
#include "tests/support/FormHarness.h"
#include "ui/EventManager.h"
#include "ui/UIBtnSound.h"
#include "ui/UIAnimation.h"

namespace {

using GameMain::Runtime::DataConverter;
using GameMain::Runtime::EventManager;
using GameMain::Runtime::LuaUGuiForm;
using testsupport::AnimationProbe;
using testsupport::FormHarness;
using Json = nlohmann::ordered_json;

// A view module that records its calls. Init writes down self.hp, which shows whether the form's
// variables were already in the table at that moment.
const char* kView = R"(
local View = {}
View.__index = View
function View.New() return setmetatable({}, View) end
function View:Init(go) Calls = Calls or {} Calls[#Calls + 1] = 'Init ' .. go.name .. ' ' .. tostring(self.hp) end
function View:Destroy() Calls[#Calls + 1] = 'Destroy' end
return View
)";

// One serialized variable of a form. The data is text as produced by DataConverter, and kind says
// how to read it back.
Json Variable(const char* name, std::string data, int kind) {
    return {{"name", name}, {"dataValue", std::move(data)}, {"variableType", kind}};
}

// Describes an animation that plays for the given number of frames, so tests can count Steps
// instead of measuring time.
Json Probe(GameMain::Runtime::AnimationType type, int frames) {
    return {{"type", "AnimationProbe"}, {"fields", {{"animationType", static_cast<int>(type)}, {"frames", frames}}}};
}

// A button and an input field.
Json Controls() {
    return Json::array(
        {{{"name", "Ok"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}},
         {{"name", "Name"}, {"components", {{{"type", "RectTransform"}}, {{"type", "InputField"}}}}}});
}

class LuaUGuiFormTest : public ::testing::Test {
protected:
    LuaUGuiFormTest() {
        // The type has to be known before a form is opened whose description names
        // "AnimationProbe".
        AnimationProbe::RegisterType();
        f.AddView("Shop", kView);
        f.AddCtrl("Shop", FormHarness::RecordingCtrl());
        f.Script().Run("GameMain = GameMain or {} function GameMain.PlayUIConmonClickSound() Sounds = (Sounds or 0) + 1 end");
    }
    // Empties the list while reading it; some tests call it just to drop the calls made by
    // opening.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls = h().Eval<std::vector<std::string>>("local c = Calls or {} Calls = {} return c");
        return calls;
    }
    testsupport::ScriptHarness& h() { return f.Script(); }
    // The cast is unchecked, so this is for forms whose logic is a LuaUGuiForm, as with all forms
    // built here.
    LuaUGuiForm* Logic(fw::UIForm* form) { return form ? static_cast<LuaUGuiForm*>(form->Logic()) : nullptr; }

    FormHarness f;
};

TEST_F(LuaUGuiFormTest, ModulesComeFromTheFormNameAndTheVariablesGoIntoTheView) {
    // The form's object is called "Shop(Clone)", but its modules are searched under "Shop", so the
    // suffix has to be cut off. Of the four variables, " hp " is trimmed, the blank name is
    // skipped, the kind 99 is logged and left out, and "title" arrives as text.
    Json form = FormHarness::LuaForm(
        "Shop(Clone)",
        {{{"type", "LuaUGuiForm"},
          {"fields",
           {{"variables",
             {Variable(" hp ", DataConverter::GetString(int32_t{7}), 4), Variable("   ", DataConverter::GetString(int32_t{1}), 4),
              Variable("odd", "", 99), Variable("title", DataConverter::GetString(std::string_view("Shop")), 6)}}}}}});
    f.AddForm("Shop", form);
    fw::UIForm* open = f.Open("Shop");
    ASSERT_NE(open, nullptr);
    LuaUGuiForm* logic = Logic(open);
    EXPECT_EQ(logic->FormName(), "Shop");
    // "Init Shop(Clone) 7" proves two things: the object keeps its full name, and hp was set
    // before Init ran.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init Shop(Clone) 7", "OnInit nil", "OnAddListener", "OnOpen false nil",
                                                 "OnDepthChanged 0 0"}));
    EXPECT_EQ(h().Logs().Count("Variable 'odd' of 'Shop' has the unknown kind 99"), 1);
    luab::LuaTable view = logic->viewTable;
    EXPECT_EQ(view.Get<std::string>("title"), "Shop");
    EXPECT_FALSE(view.Get<int>("   "));
    EXPECT_EQ(h().Logs().Count("Lua exception : "), 0);
}

TEST_F(LuaUGuiFormTest, AMissingCtrlIsLoggedOnceAndTheViewStillRuns) {
    // This form gets a view but no ctrl module.
    f.AddView("Lonely", kView);
    f.AddForm("Lonely", FormHarness::LuaForm("Lonely"));
    fw::UIForm* open = f.Open("Lonely");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init Lonely nil"}));
    // One failed load is logged. The later steps, such as OnOpen, find no ctrl and must not add a
    // line of their own.
    EXPECT_EQ(h().Logs().Count("Lua exception : "), 1);
    EXPECT_EQ(h().Logs().Count("LonelyCtrl"), 1);
    EXPECT_FALSE(Logic(open)->ctrlTable.IsValid());
    EXPECT_TRUE(Logic(open)->IsShow());
}

TEST_F(LuaUGuiFormTest, TheFormTakesInputOnlyOnceItsOpenAnimationHasEnded) {
    using T = GameMain::Runtime::AnimationType;
    // One set of animations and the number of further frames until the form accepts input.
    struct Case {
        const char* what;
        Json animations;
        int framesToShow;  // after the frame it opened in
    };
    const std::vector<Case> cases = {
        {"no open animation: at once", Json::array(), 0},
        {"an animation of 3 frames", {Probe(T::OpenAnimation, 3)}, 3},
        {"an animation with nothing to run: the next frame", {Probe(T::OpenAnimation, 0)}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per case, so that no case gets a form left over from an earlier one.
        std::string name = "Timed" + std::to_string(n++);
        f.AddCtrl(name, FormHarness::RecordingCtrl());
        f.AddForm(name, FormHarness::LuaForm(name, c.animations));
        fw::UIForm* open = f.Open(name);
        ASSERT_NE(open, nullptr) << c.what;
        LuaUGuiForm* logic = Logic(open);
        // With 3 frames the form is checked as closed to input at frames 0, 1 and 2 and must be
        // open to it after the third Step. An animation of 0 frames still costs one frame, while
        // having no animation costs none.
        for (int frame = 0; frame < c.framesToShow; ++frame) {
            EXPECT_FALSE(logic->IsShow()) << c.what << ", frame " << frame;
            EXPECT_FALSE(logic->CanvasGroup()->Interactable()) << c.what;
            f.Step();
        }
        EXPECT_TRUE(logic->IsShow()) << c.what;
        EXPECT_TRUE(logic->CanvasGroup()->Interactable()) << c.what;
    }
}

TEST_F(LuaUGuiFormTest, ACloseBegunDuringTheOpenAnimationKeepsTheFormFromShowing) {
    using T = GameMain::Runtime::AnimationType;
    // The close animation is the longer one, so the open animation ends while the close is still
    // under way.
    f.AddForm("Shop", FormHarness::LuaForm("Shop", {Probe(T::OpenAnimation, 2), Probe(T::CloseAnimation, 4)}));
    fw::UIForm* open = f.Open("Shop");
    LuaUGuiForm* logic = Logic(open);
    // Drops the calls made by opening, leaving the close on its own.
    Calls();
    logic->Close({});
    logic->Close({});  // ignored: a close is pending
    f.Step(2);         // the open animation ends meanwhile
    // The end of the open animation would normally show the form. With a close pending it must
    // not, although the form stays available until the close is through.
    EXPECT_FALSE(logic->IsShow());
    EXPECT_TRUE(logic->Available());
    // 2 + 2 frames make up the 4 of the close animation.
    f.Step(2);  // the close animation's end
    EXPECT_FALSE(logic->Available());
    // OnClose appears once although Close was called twice.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnRemoveListener", "OnClose true nil"}));
    EXPECT_EQ(h().Logs().Count("is not open"), 0);
}

TEST_F(LuaUGuiFormTest, CloseWaitsForTheCloseAnimationAndWithoutOneClosesAtOnceNeverFading) {
    using T = GameMain::Runtime::AnimationType;
    f.AddCtrl("Plain", FormHarness::RecordingCtrl());
    f.AddForm("Plain", FormHarness::LuaForm("Plain"));
    f.AddForm("Shop", FormHarness::LuaForm("Shop", {Probe(T::CloseAnimation, 3)}));
    LuaUGuiForm* plain = Logic(f.Open("Plain"));
    LuaUGuiForm* shop = Logic(f.Open("Shop"));
    plain->Close({});
    // Without a close animation the form is closed before Close returns. The full alpha checked
    // next shows that no fade took its place.
    EXPECT_FALSE(plain->Available());
    EXPECT_EQ(plain->CanvasGroup()->Alpha(), 1.0f);
    shop->Close({});
    EXPECT_TRUE(shop->Available());
    // The form stops taking part as soon as the close begins, well before it is really closed.
    EXPECT_FALSE(shop->IsShow());
    // Two of the three frames are not enough; the next Step completes the animation and with it
    // the close.
    f.Step(2);
    EXPECT_TRUE(shop->Available());
    f.Step();
    EXPECT_FALSE(shop->Available());
    auto* probe = static_cast<AnimationProbe*>(shop->CloseAnimation());
    EXPECT_EQ(probe->resets, 2) << "reset before it plays and again after the close";
    EXPECT_EQ(probe->inits, 1);
}

TEST_F(LuaUGuiFormTest, CtrlErrorsAreLoggedAndTheFormGoesOn) {
    // The ctrl has OnOpen and New and nothing else, so the other steps find no function to call.
    f.AddCtrl("Faulty", R"(
local Ctrl = {} Ctrl.__index = Ctrl
function Ctrl.New() return setmetatable({}, Ctrl) end
function Ctrl:OnOpen() error('open went wrong') end
return Ctrl)");
    f.AddForm("Faulty", FormHarness::LuaForm("Faulty"));
    LuaUGuiForm* logic = Logic(f.Open("Faulty"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(h().Logs().Count("open went wrong"), 1);
    EXPECT_TRUE(logic->IsShow());
}

TEST_F(LuaUGuiFormTest, TheCtrlGetsDepthsTimesTheirFactors) {
    f.AddForm("Shop", FormHarness::LuaForm("Shop"));
    LuaUGuiForm* logic = Logic(f.Open("Shop"));
    Calls();
    // The ctrl sees 2 * 100 = 200 and 3 * 20 = 60.
    logic->OnDepthChanged(2, 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnDepthChanged 200 60"}));
}

TEST_F(LuaUGuiFormTest, ControlBindingsSoundAndCallAndAreKeptPerControlAndKind) {
    f.AddForm("Shop", FormHarness::LuaForm("Shop", Json::array(), Controls()));
    fw::UIForm* open = f.Open("Shop");
    h().Run(R"(
        F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm)
        Ok = F.gameObject.transform:Find('Ok').gameObject
        Name = F.gameObject.transform:Find('Name').gameObject
        Seen = {}
        F:AddClick(Ok, function(go) Seen[#Seen + 1] = 'click ' .. go.name end)
        F:AddInputFieldEndEdit(Name, function(go, text) Seen[#Seen + 1] = 'end ' .. text end)
        F:AddInputFieldValueChange(Name, function(go, text) Seen[#Seen + 1] = 'change ' .. text end)
    )");
    eng::GameObject* ok = open->GetTransform()->Find("Ok")->GetGameObject();
    auto* field = open->GetTransform()->Find("Name")->GetComponent<eng::InputField>();
    ok->GetComponent<eng::Button>()->onClick.Invoke();
    // SetText raises the change event at once and EndEdit the end-of-edit event, so "change" comes
    // before "end". One control can hold one binding of each kind.
    field->SetText("Ann");
    field->EndEdit();
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen"),
              (std::vector<std::string>{"click Ok", "change Ann", "end Ann"}));
    // The click made the sound; the two input field events did not.
    EXPECT_EQ(h().Eval<int>("return Sounds"), 1);

    // A second binding of one kind is a script error, and the first stays.
    EXPECT_NE(h().ErrorOf("F:AddClick(Ok, function() Seen[#Seen + 1] = 'second' end)").find("is bound already"),
              std::string::npos);
    // A button with its own sound plays no common one.
    ok->AddComponent<GameMain::Runtime::UIBtnSound>();
    ok->GetComponent<eng::Button>()->onClick.Invoke();
    // The last entry is again from the first function, so the refused binding added no listener.
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen").back(), "click Ok");
    EXPECT_EQ(h().Eval<int>("return Sounds"), 1);

    // RemoveClick detaches: a new binding alone answers.
    h().Run("F:RemoveClick(Ok) Seen = {} F:AddClick(Ok, function() Seen[#Seen + 1] = 'new' end)");
    ok->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen"), (std::vector<std::string>{"new"}));
    // The old listener was detached and not merely emptied, or the count would be 2.
    EXPECT_EQ(ok->GetComponent<eng::Button>()->onClick.ListenerCount(), 1);
}

TEST_F(LuaUGuiFormTest, RemoveEventListenerDetachesOnlyTheGivenEventsListeners) {
    f.AddForm("Shop", FormHarness::LuaForm("Shop", Json::array(), Controls()));
    fw::UIForm* open = f.Open("Shop");
    auto* field = open->GetTransform()->Find("Name")->GetComponent<eng::InputField>();
    // The same function is put on two events and taken off one of them. The last removal names a
    // function that was not added, which is expected to log a line and change nothing.
    h().Run(R"(
        F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm)
        local field = F.gameObject.transform:Find('Name').gameObject:GetComponent('InputField')
        Seen = {}
        Fn = function(text) Seen[#Seen + 1] = text end
        F:AddEventListener(field.onValueChanged, Fn)
        F:AddEventListener(field.onEndEdit, Fn)
        F:RemoveEventListener(field.onValueChanged, Fn)
        F:RemoveEventListener(field.onValueChanged, function() end)
    )");
    EXPECT_EQ(h().Logs().Count("无此luafunction事件绑定"), 1);
    field->SetText("Bo");
    // SetText has no listener any more, so the single "Bo" in Seen comes from here.
    field->EndEdit();
    // The end-of-edit listener is still attached and still calls a live function.
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen"), (std::vector<std::string>{"Bo"}));
    // The form's own record must agree with the events: one listener is left, the one on
    // onEndEdit.
    EXPECT_EQ(Logic(open)->Listeners().Count(), 1);
    h().Run("Fn = nil Seen = nil F = nil collectgarbage()");
}

TEST_F(LuaUGuiFormTest, AnAddClickSurvivesTheCloseThatEndsTheRegistryEntries) {
    f.AddForm("Shop", FormHarness::LuaForm("Shop", Json::array(), Controls()));
    fw::UIForm* open = f.Open("Shop");
    LuaUGuiForm* logic = Logic(open);
    // The button gets one function on each path: AddClick, which is kept by the form, and
    // AddEventListenerNew, which is kept in the registry.
    h().Run(R"(
        F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm)
        Ok = F.gameObject.transform:Find('Ok').gameObject
        Clicks = 0 News = 0
        F:AddClick(Ok, function() Clicks = Clicks + 1 end)
        F:AddEventListenerNew(Ok:GetComponent('Button').onClick, Ok, function() News = News + 1 end)
    )");
    EXPECT_EQ(EventManager::GetInstance().EntryCount(logic->InstanceId()), 1);
    f.UI().CloseUIForm(open);
    // Closing removes the form's registry entries, though the form object itself goes back to the
    // pool and lives on.
    EXPECT_FALSE(EventManager::GetInstance().HasOwner(logic->InstanceId()));
    open = f.Open("Shop");  // the pooled instance
    // The test depends on getting the same object back; a new form would have no bindings at all.
    ASSERT_EQ(Logic(open), logic);
    open->GetTransform()->Find("Ok")->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(h().Eval<int>("return Clicks"), 1);
    // The registry listener ended with the close, so a ctrl has to add such listeners again
    // whenever its form opens.
    EXPECT_EQ(h().Eval<int>("return News"), 0);
    h().Run("F = nil Ok = nil");
}

TEST_F(LuaUGuiFormTest, DestroyingTheFormReleasesEveryScriptReferenceAndDetachesOnlyItsListeners) {
    f.AddForm("Shop", FormHarness::LuaForm("Shop", Json::array(), Controls()));
    f.Step();
    // The queue is emptied before the count is read, here and below, since references waiting for
    // release are still counted.
    h().State().ProcessReleaseQueue();
    int before = h().State().LiveRefCount();

    fw::UIForm* open = f.Open("Shop");
    eng::GameObject* okObject = open->GetTransform()->Find("Ok")->GetGameObject();
    auto* button = okObject->GetComponent<eng::Button>();
    int foreign = 0;
    button->onClick.AddListener([&] { ++foreign; });  // another owner's listener on the same button
    h().Run(R"(
        local F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm)
        local Ok = F.gameObject.transform:Find('Ok').gameObject
        local field = F.gameObject.transform:Find('Name').gameObject:GetComponent('InputField')
        F:AddClick(Ok, function() end)
        F:AddEventListener(field.onEndEdit, function() end)
        F:AddEventListenerNew(Ok:GetComponent('Button').onClick, Ok, function() end)
    )");
    // Closed and opened again: the same references, none more.
    f.UI().CloseUIForm(open);
    open = f.Open("Shop");
    // The registry listener is added again after reopening, as the close removed it. The same step
    // is repeated in the next round, so that both counts are taken with equal bindings.
    h().Run("F2 = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm) "
            "F2:AddEventListenerNew(F2.gameObject.transform:Find('Ok').gameObject:GetComponent('Button').onClick, "
            "F2.gameObject.transform:Find('Ok').gameObject, function() end) F2 = nil");
    h().State().ProcessReleaseQueue();
    int open1 = h().State().LiveRefCount();
    f.UI().CloseUIForm(open);
    open = f.Open("Shop");
    h().Run("F2 = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaUGuiForm) "
            "F2:AddEventListenerNew(F2.gameObject.transform:Find('Ok').gameObject:GetComponent('Button').onClick, "
            "F2.gameObject.transform:Find('Ok').gameObject, function() end) F2 = nil");
    h().State().ProcessReleaseQueue();
    // A second round of closing and opening must leave the count where it was; any growth would
    // add up with each reopening.
    EXPECT_EQ(h().State().LiveRefCount(), open1);

    // The form object goes: View "Destroy", Ctrl "OnDestroy", every reference released.
    Calls();
    // Keep the button, which the form owned, by moving it out first.
    okObject->GetTransform()->SetParent(nullptr);
    eng::GameObject::Destroy(open->GetGameObject());
    f.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Destroy", "OnDestroy"}));
    h().State().ProcessReleaseQueue();
    // Back to the count from before the form was first opened, with its tables and functions
    // returned.
    EXPECT_EQ(h().State().LiveRefCount(), before);
    // The one listener left is the test's own, and the click below confirms that it still works.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    button->onClick.Invoke();
    EXPECT_EQ(foreign, 1);
    // Outside the form nobody else destroys the button, so the test has to.
    eng::GameObject::Destroy(okObject);
}

TEST_F(LuaUGuiFormTest, UpdatesReachTheCtrlOnlyWithEnableUpdate) {
    f.AddForm("Quiet", FormHarness::LuaForm("Quiet"));
    f.AddCtrl("Quiet", FormHarness::RecordingCtrl());
    f.AddForm("Busy", FormHarness::LuaForm("Busy", {{{"type", "LuaUGuiForm"}, {"fields", {{"EnableUpdate", true}}}}}));
    f.AddCtrl("Busy", FormHarness::RecordingCtrl());
    f.Open("Quiet");
    f.Open("Busy");
    // Both ctrls count in the same global, set to 0 after opening so that the total covers the
    // next four frames alone.
    h().Run("Updates = 0");
    f.Step(4);
    // 4 stands for one form over four frames; if "Quiet" were updated as well, it would be 8.
    EXPECT_EQ(h().Eval<int>("return Updates"), 4);
}

}  // namespace
