/*
 * Opens forms that carry LuaFormLogic and checks how their lifecycle steps turn into calls of
 * UIManager:CallUIFunction in Lua. A recording dispatcher writes each call as one line into the
 * global Calls, which the tests read and empty between stages. Further tests cover a missing or
 * failing dispatcher, functions bound to controls, and a form that lives on while the Lua state is
 * replaced. Input is imitated by invoking the controls' events from C++, and live reference counts
 * show whether bound functions are let go.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIModule.h"
#include "platform/lua/LuaRef.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaFormLogic.h"
#include "shell/GameEntry.h"
#include "tests/support/FormHarness.h"
#include "ui/UIBtnSound.h"

namespace {

using GameMain::Runtime::LuaFormLogic;
using testsupport::FormHarness;
using Json = nlohmann::ordered_json;

// A form with LuaFormLogic, a button "Ok" and an input field "Name".
Json OlderForm(const std::string& name) {
    Json button = {{"name", "Ok"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
    Json field = {{"name", "Name"}, {"components", {{{"type", "RectTransform"}}, {{"type", "InputField"}}}}};
    return {{"name", name},
            {"id", 1},
            {"components", {{{"type", "RectTransform"}}, {{"type", "LuaFormLogic"}}}},
            {"children", {button, field}}};
}

// Records every dispatch as "target function arg...", objects as "object".
const char* kRecordingManager = R"(
UIManager = {}
function UIManager:CallUIFunction(target, func, ...)
    assert(self == UIManager, 'the dispatcher gets its table first')
    local parts = {target, func}
    for i = 1, select('#', ...) do
        local v = select(i, ...)
        parts[#parts + 1] = type(v) == 'userdata' and 'object' or tostring(v)
    end
    Calls = Calls or {}
    Calls[#Calls + 1] = table.concat(parts, ' ')
end
)";

class LuaFormLogicTest : public ::testing::Test {
protected:
    // Reading also empties the list, so an expectation covers just the calls made since the
    // previous read.
    std::vector<std::string> Calls() { return h().Eval<std::vector<std::string>>("local c = Calls or {} Calls = {} return c"); }
    testsupport::ScriptHarness& h() { return f.Script(); }
    // Gives null for a form that did not open or that carries another kind of logic; tests assert
    // on it before use.
    LuaFormLogic* Logic(fw::UIForm* form) { return form ? dynamic_cast<LuaFormLogic*>(form->Logic()) : nullptr; }
    // The form's name decides its Lua targets: "Bag" leads to "BagView" and "BagCtrl".
    fw::UIForm* OpenForm(const std::string& name) {
        f.AddForm(name, OlderForm(name));
        return f.Open(name);
    }

    FormHarness f;
};

TEST_F(LuaFormLogicTest, EveryStepGoesThroughTheDispatcherWithItsArguments) {
    // The dispatcher has to exist before the form opens, because it is looked up while the form
    // initialises.
    h().Run(kRecordingManager);
    fw::UIForm* open = OpenForm("Bag");
    LuaFormLogic* logic = Logic(open);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->CtrlName(), "BagCtrl");
    // Opening alone makes five calls: the view is initialised first, then the ctrl is initialised,
    // gets its listeners, is opened and is told its depth. "object" stands for a userdata argument
    // and "nil" for an absent value.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagView Init object", "BagCtrl OnInit nil object", "BagCtrl AddListener",
                                                 "BagCtrl OnOpen nil object", "BagCtrl OnDepthChanged 0 0"}));
    luab::LuaRef marker = h().Eval<luab::LuaRef>("return 'marker'");
    logic->OnPause();
    logic->OnResume();
    logic->OnCover();
    logic->OnReveal();
    logic->OnRefocus(marker.ToAny());
    logic->OnDepthChanged(2, 3);
    logic->OnUpdate(0.1f, 0.1f);
    logic->OnReconnectSuccess();
    // Eight steps leave seven lines. OnUpdate is not dispatched, and OnRefocus goes out without
    // the marker it was given.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagCtrl OnPause", "BagCtrl OnResume", "BagCtrl OnCover", "BagCtrl OnReveal",
                                                 "BagCtrl OnRefocus", "BagCtrl OnDepthChanged 2 3",
                                                 "BagCtrl OnReconnectSuccess"}));
    marker.Reset();
    f.UI().CloseUIForm(open);
    // Listeners are removed before OnClose runs. Closing does not destroy the form, so the two
    // OnDestroy calls come later, when its object goes.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagCtrl RemoveListener", "BagCtrl OnClose nil"}));
    eng::GameObject::Destroy(logic->GetGameObject());
    f.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"BagCtrl OnDestroy", "BagView OnDestroy"}));
}

TEST_F(LuaFormLogicTest, WithoutTheDispatcherAFormLogsAtEachInitAndStaysSilentForGood) {
    // At this point UIManager does not exist in Lua, so the lookup fails, one line is logged and
    // the ctrl name stays empty.
    LuaFormLogic* early = Logic(OpenForm("Early"));
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(h().Logs().Count("LuaFormLogic: lua中没有UIManager的CallUIFunction方法"), 1);
    EXPECT_EQ(early->CtrlName(), "");
    // Defined later, it is found at the next form's init; the first form still dispatches nothing.
    h().Run(kRecordingManager);
    LuaFormLogic* late = Logic(OpenForm("Late"));
    ASSERT_NE(late, nullptr);
    // The five calls are the opening sequence of "Late" alone.
    EXPECT_EQ(Calls().size(), 5u);
    // "Early" does not look again while the same state is running, so its pause is lost without a
    // word; "Late" found the dispatcher at its own init.
    early->OnPause();
    late->OnPause();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LateCtrl OnPause"}));
    // Still one line: neither the pause of "Early" nor the opening of "Late" added another.
    EXPECT_EQ(h().Logs().Count("LuaFormLogic: lua中没有UIManager"), 1);
}

TEST_F(LuaFormLogicTest, AFailingDispatchEndsItsStepAndIsLogged) {
    // The dispatcher fails for OnPause alone, so that opening the form passes undisturbed.
    h().Run("UIManager = {} function UIManager:CallUIFunction(target, func) if func == 'OnPause' then error('pause failed') end end");
    LuaFormLogic* logic = Logic(OpenForm("Shaky"));
    ASSERT_NE(logic, nullptr);
    // The script error is not swallowed; it leaves OnPause as a ScriptError, and whoever drives
    // the form has to expect that.
    EXPECT_THROW(logic->OnPause(), luab::ScriptError);
    logic->OnResume();  // the next step runs as usual
}

// The bound function runs whatever the click sound does.
TEST_F(LuaFormLogicTest, ClicksPlayTheCommonSoundWhenTheyCanAndAlwaysCallTheFunction) {
    h().Run(kRecordingManager);
    fw::UIForm* open = OpenForm("Shop");
    eng::GameObject* ok = open->GetTransform()->Find("Ok")->GetGameObject();
    // The binding is made from Lua so that the path scripts use is tested too. The assert checks
    // that the function receives the very object it was bound to.
    h().Run(R"(
        F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaFormLogic)
        Ok = F.gameObject.transform:Find('Ok').gameObject
        Seen = 0
        F:AddClick(Ok, function(go) assert(go == Ok) Seen = Seen + 1 end)
    )");
    // One script version of the sound lookup and what a single click must then leave in the log.
    struct Case {
        const char* soundInfo;  // the script's GameMain.GetUISoundInfo
        bool ownSound;          // the button carries UIBtnSound
        int played;             // "generic call return:" lines
        // Number of "Lua exception : " lines. A lookup that is missing or returns something
        // unusable is passed over quietly; one that raises an error is logged.
        int exceptions;
    };
    // The order matters: all cases share one button, and the UIBtnSound added by the last case
    // stays on it and would silence any case after it.
    const std::vector<Case> cases = {
        {"function GameMain.GetUISoundInfo(id) assert(id == 3005) return {AssetName = 'Tick'} end", false, 1, 0},
        {"GameMain.GetUISoundInfo = nil", false, 0, 0},
        {"function GameMain.GetUISoundInfo() return 'Tick' end", false, 0, 0},
        {"function GameMain.GetUISoundInfo() return {} end", false, 0, 0},
        {"function GameMain.GetUISoundInfo() error('no sounds') end", false, 0, 1},
        {"function GameMain.GetUISoundInfo() return {AssetName = 'Tick'} end", true, 0, 0},
    };
    int seen = 0;
    for (const Case& c : cases) {
        h().Run(c.soundInfo);
        if (c.ownSound) ok->AddComponent<GameMain::Runtime::UIBtnSound>();
        // The log is emptied after the setup so that the counts belong to this one click.
        h().Logs().Clear();
        ok->GetComponent<eng::Button>()->onClick.Invoke();
        // Seen grows over the whole loop, so the expected value grows by one per case, whatever
        // the sound did.
        EXPECT_EQ(h().Eval<int>("return Seen"), ++seen) << c.soundInfo;
        EXPECT_EQ(h().Logs().Count("generic call return:Tick "), c.played) << c.soundInfo;
        EXPECT_EQ(h().Logs().Count("Lua exception : "), c.exceptions) << c.soundInfo;
    }
}

TEST_F(LuaFormLogicTest, BindingsAreKeptPerControlAndRemovingThemDetachesTheListeners) {
    h().Run(kRecordingManager);
    fw::UIForm* open = OpenForm("Shop");
    LuaFormLogic* logic = Logic(open);
    eng::Button* button = open->GetTransform()->Find("Ok")->GetComponent<eng::Button>();
    auto* field = open->GetTransform()->Find("Name")->GetComponent<eng::InputField>();
    h().Run(R"(
        F = GameMain.Runtime.GameEntry.UI.gameObject:GetComponentInChildren(GameMain.Runtime.LuaFormLogic)
        Ok = F.gameObject.transform:Find('Ok').gameObject
        Name = F.gameObject.transform:Find('Name').gameObject:GetComponent('InputField')
        Seen = {}
        F:AddInputFieldEndEdit(Name, function(input, text) Seen[#Seen + 1] = 'end ' .. text end)
    )");
    // A frame passes first, so that references already waiting for release do not count towards
    // the baseline.
    h().Step();
    int baseline = h().State().LiveRefCount();  // the end-edit function stays until teardown
    h().Run("OnOk = function(go) Seen[#Seen + 1] = 'ok' end F:AddClick(Ok, OnOk)");
    EXPECT_TRUE(h().Eval<bool>("return F:GetClickEvent(Ok) == OnOk"));
    // A control has a single click slot, shared by AddClick and AddItemClick. Either call is
    // refused while the slot is taken, and the first function keeps it.
    EXPECT_NE(h().ErrorOf("F:AddClick(Ok, function() end)").find("has a click bound already"), std::string::npos);
    EXPECT_NE(h().ErrorOf("F:AddItemClick(Ok, function() end, 1)").find("has a click bound already"), std::string::npos);
    button->onClick.Invoke();
    field->SetText("Ann");
    field->EndEdit();
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen"), (std::vector<std::string>{"ok", "end Ann"}));

    // Removed, the listener goes too: a new binding alone answers, with its user data.
    h().Run("Seen = {} F:RemoveClick(Ok) F:AddItemClick(Ok, function(go, data) Seen[#Seen + 1] = 'item ' .. data end, 'x')");
    button->onClick.Invoke();
    EXPECT_EQ(h().Eval<std::vector<std::string>>("return Seen"), (std::vector<std::string>{"item x"}));
    // One listener, that of the new binding. A count of 2 would mean that RemoveClick dropped the
    // function but left its listener attached.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);

    // ClearClick releases every click function and detaches its listener.
    h().Run("F:ClearClick() Seen = {} OnOk = nil");
    button->onClick.Invoke();
    EXPECT_EQ(button->onClick.ListenerCount(), 0);
    EXPECT_TRUE(h().Eval<bool>("return F:GetClickEvent(Ok) == nil and #Seen == 0"));
    EXPECT_EQ(logic->ClickCount(), 0);
    // The script's own handles on the form and its controls are dropped and collected first;
    // otherwise they could hide whether the form let go of its references.
    h().Run("F = nil Ok = nil Name = nil collectgarbage()");
    h().Step(2);
    EXPECT_EQ(h().State().LiveRefCount(), baseline);
}

// A restart closes the script state under a form that lives on: without a state, and in a
// new state without a dispatcher, its steps do nothing (the latter logged); once the new
// state has one, they go there, and nothing of the old state stays held.
TEST_F(LuaFormLogicTest, AFormThatOutlivesARestartDispatchesToTheNewState) {
    using GameMain::Runtime::GameEntry;
    using GameMain::Runtime::LuaComponent;
    h().Run(kRecordingManager);
    LuaFormLogic* logic = Logic(OpenForm("Bag"));
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(Calls().size(), 5u);
    // A weak pointer watches the old state's lifetime without prolonging it. It expires once the
    // last holder has let go.
    std::weak_ptr<luab::StateLife> oldLife = h().State().Life();
    // Taken now, because the parent cannot be asked for once the Lua object is destroyed; the new
    // objects go under the same root.
    eng::Transform* root = h().Lua().GetGameObject()->GetTransform()->Parent();
    eng::GameObject::Destroy(h().Lua().GetGameObject());
    f.Step();
    // There is no Lua state at all here, and the step has to return without calling anything.
    logic->OnPause();

    auto* lua = eng::GameObject::Create("Lua", root)->AddComponent<LuaComponent>();
    eng::GameObject::Create("Entry", root)->AddComponent<GameEntry>();  // finds the new component
    f.Step();
    ASSERT_EQ(GameEntry::Lua(), lua);
    lua->StartLuaVM();
    luab::LuaState& state = *lua->LuaState();
    h().Logs().Clear();
    // The form notices that a new state is running and looks for the dispatcher in it. None is
    // defined yet, which costs one log line.
    logic->OnResume();
    EXPECT_EQ(h().Logs().Count("LuaFormLogic: lua中没有UIManager的CallUIFunction方法"), 1);

    state.DoString(kRecordingManager);
    // References still queued are released now, so that the baseline is comparable with the count
    // at the end.
    state.ProcessReleaseQueue();
    int baseline = state.LiveRefCount();
    // The failed lookup a moment ago is not final: this step searches again in the new state and
    // finds the dispatcher.
    logic->OnRefocus({});
    logic->OnDepthChanged(2, 3);
    std::vector<luab::LuaRef> calls = state.DoString("return Calls");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].As<std::vector<std::string>>(),
              (std::vector<std::string>{"BagCtrl OnRefocus", "BagCtrl OnDepthChanged 2 3"}));
    // These handles are references into the new state and would otherwise upset the final count.
    calls.clear();
    EXPECT_TRUE(oldLife.expired()) << "the old state's references are let go";

    eng::GameObject::Destroy(logic->GetGameObject());
    f.Step();
    // Two lines from the steps above plus two from the teardown make 4.
    EXPECT_EQ(state.DoString("return #Calls")[0].As<int>(), 4) << "its teardown reaches the new dispatcher too";
    state.ProcessReleaseQueue();
    EXPECT_EQ(state.LiveRefCount(), baseline);
}

}  // namespace
