/*
 * Checks the registry that binds Lua functions to the events of UI controls and keeps them by
 * owner. On an accepted click the common sound plays first and the bound function runs after it.
 * The tests watch this through two Lua globals, a list of recorded calls and a sound counter, and
 * through the number of live Lua references. The registry is a single object that outlives each
 * test, while every fixture has its own Lua state, so entries have to be gone before that state
 * is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/events/ControlEvent.h"
#include "platform/framework/UIForm.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaUGuiForm.h"
#include "tests/support/FormHarness.h"
#include "tests/support/ScriptHarness.h"
#include "ui/CommonButton.h"
#include "ui/EventManager.h"
#include "ui/UIBtnSound.h"

namespace {

using GameMain::Runtime::EventManager;
using GameMain::Runtime::UIBtnSound;

// A stand-in for the toggle-tab group until that control exists: a control whose switch event
// is a class of its own with the tab's name.
class SwitchEvent final : public eng::ControlEvent<std::string> {
public:
    using ControlEvent::ControlEvent;
};
class StandInTabs final : public eng::ScriptComponent {
public:
    // Built with the control it belongs to, through the constructor SwitchEvent inherits.
    SwitchEvent onSwitchTab{this};
};

// Ties together the event class, the control class and the member that holds the event. Both tests
// that need this kind call it themselves, so neither depends on the other having run.
void AddStandInKind() {
    EventManager::AddKind(EventManager::KindOf<SwitchEvent, StandInTabs, &StandInTabs::onSwitchTab>(
        "stand-in tab switch", EventManager::Behaviour::Switch));
}

constexpr int32_t kOwner = 101;

class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() {
        h.Run("Sounds = 0 Calls = {} GameMain = {} function GameMain.PlayUIConmonClickSound() Sounds = Sounds + 1 end");
        // Released references wait in a queue. Emptying it first keeps leftovers of the set-up out
        // of the baseline.
        h.State().ProcessReleaseQueue();
        baseline = h.State().LiveRefCount();
    }
    // Runs before h is destroyed, so the functions are released while their Lua state still
    // exists. Entries of another owner are not covered; a test that adds some has to remove them
    // itself.
    ~EventManagerTest() override { registry.RemoveFormNameAllEventListener(kOwner); }
    // A function that appends "<tag> <args...>" to Calls.
    luab::LuaFunction Recorder(const std::string& tag) {
        // select('#', ...) counts nil arguments as well. A userdata argument is noted by its name,
        // so a click on the object Ok gives "click Ok"; other values go through tostring.
        return luab::LuaFunction(h.State().DoString(
            "return function(...) local t = {'" + tag + "'} for i = 1, select('#', ...) do "
            "local v = select(i, ...) t[#t + 1] = type(v) == 'userdata' and v.name or tostring(v) end "
            "Calls[#Calls + 1] = table.concat(t, ' ') end").at(0));
    }
    // Puts a fresh table in place before returning the old one, so each call gives what was
    // recorded since the last.
    std::vector<std::string> Calls() { return h.Eval<std::vector<std::string>>("local c = Calls Calls = {} return c"); }
    int Sounds() { return h.Eval<int>("return Sounds"); }
    // Dropped functions count as live until the queue is processed, so that has to come first. The
    // result is the number of references held beyond the set-up.
    int Refs() {
        h.State().ProcessReleaseQueue();
        return h.State().LiveRefCount() - baseline;
    }
    eng::Button* NewButton(const char* name) { return eng::GameObject::Create(name)->AddComponent<eng::Button>(); }

    testsupport::ScriptHarness h;
    EventManager& registry = EventManager::GetInstance();
    int baseline = 0;
};

TEST_F(EventManagerTest, AClickIsTakenOncePerHalfSecondOfRealTimeWhateverTheTimeScale) {
    // Scale 0 freezes scaled time. If the half second were measured in it, the click at 0.6 s
    // would be refused.
    for (double scale : {1.0, 0.0}) {
        eng::Time::SetScale(scale);
        eng::Button* ok = NewButton("Ok");
        registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("click"));
        Calls();
        int sounds = Sounds();
        ok->onClick.Invoke();
        h.Framework().Step(3, 0.1);  // 0.3 s
        // Comes 0.3 s after the first click and is refused, without a sound.
        ok->onClick.Invoke();
        EXPECT_EQ(Calls(), (std::vector<std::string>{"click Ok"})) << "scale " << scale;
        EXPECT_EQ(Sounds(), sounds + 1) << "scale " << scale;
        h.Framework().Step(3, 0.1);  // 0.6 s after the first
        // Only 0.3 s after the refused click: being refused must not start the half second again.
        ok->onClick.Invoke();
        EXPECT_EQ(Calls(), (std::vector<std::string>{"click Ok"})) << "scale " << scale;
        registry.RemoveFormNameAllEventListener(kOwner);
        h.Framework().Step(6, 0.1);
    }
}

TEST_F(EventManagerTest, EachRegistrationDebouncesOnItsOwnAndAButtonsOwnSoundSilencesTheCommonOne) {
    eng::Button* ok = NewButton("Ok");
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("first"));
    ok->onClick.Invoke();
    // Added while the first entry's half second is still running. The next click is refused by the
    // first entry and accepted by the second, so the window belongs to the registration and not to
    // the button.
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("second"));
    ok->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first Ok", "second Ok"}));
    EXPECT_EQ(Sounds(), 2);
    h.Framework().Step(6, 0.1);
    ok->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"first Ok", "second Ok"}));
    // There is one sound for each accepted registration, not for each click: 2 + 2 = 4.
    EXPECT_EQ(Sounds(), 4);

    // Added after the binding, so its presence has to be checked at the click. Both handlers still
    // run, but the counter stays at 4.
    ok->GetGameObject()->AddComponent<UIBtnSound>();
    h.Framework().Step(6, 0.1);
    ok->onClick.Invoke();
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Sounds(), 4);
}

TEST_F(EventManagerTest, AFailingHandlerIsLoggedByTheDispatcherAndTheButtonReArmsAllTheSame) {
    h.Framework().Engine().ExpectEngineErrors(2);
    eng::Button* ok = NewButton("Ok");
    // 'tried' is noted before the error is raised, which proves that the handler was entered on
    // both clicks.
    auto failing = luab::LuaFunction(h.State().DoString(
        "return function() Calls[#Calls + 1] = 'tried' error('handler went wrong') end").at(0));
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), failing);
    ok->onClick.Invoke();
    // Past the half second, the second click gets through only if the failure left the entry able
    // to fire again.
    h.Framework().Step(6, 0.1);
    ok->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"tried", "tried"}));
    EXPECT_EQ(h.EngineLogs().Count("handler went wrong"), 2);
}

TEST_F(EventManagerTest, EachClickFindsTheSoundScriptsHaveNow) {
    struct Step {
        const char* script;  // run before the click
        const char* played;  // the sound's mark, or "" for none
        bool handled;
        const char* logged;  // a line the click logs, or ""
    };
    // The steps share one button and one registration, so a function kept from an earlier click
    // would show up as the wrong mark. The cases with a metatable need a lookup that honours
    // __index; a raw one would find nothing. A missing function costs a log line but not the
    // click.
    const Step steps[] = {
        {"function GameMain.PlayUIConmonClickSound() Calls[#Calls + 1] = 'sound a' end", "sound a", true, ""},
        {"function GameMain.PlayUIConmonClickSound() Calls[#Calls + 1] = 'sound b' end", "sound b", true, ""},
        {"GameMain = setmetatable({}, {__index = {PlayUIConmonClickSound = function() Calls[#Calls + 1] = 'sound c' end}})",
         "sound c", true, ""},
        {"GameMain = setmetatable({}, {__index = function(_, k) return function() Calls[#Calls + 1] = 'sound d' end end})",
         "sound d", true, ""},
        {"GameMain = {}", "", true, "Lua function GameMain.PlayUIConmonClickSound not exists"},
        {"GameMain = nil", "", true, "Lua function GameMain.PlayUIConmonClickSound not exists"},
        // The error leaves the click before its handler, as a failing handler's would.
        {"GameMain = {} function GameMain.PlayUIConmonClickSound() error('sound went wrong') end", "", false,
         "sound went wrong"},
        {"function GameMain.PlayUIConmonClickSound() Calls[#Calls + 1] = 'sound e' end", "sound e", true, ""},
    };
    h.Framework().Engine().ExpectEngineErrors(1);
    eng::Button* ok = NewButton("Ok");
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("click"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        h.Run(step.script);
        // Two of the steps log the same line, so the count is taken before the click and a rise of
        // one is expected.
        int logged = *step.logged ? h.EngineLogs().Count(step.logged) : 0;
        ok->onClick.Invoke();
        std::vector<std::string> expected;
        // The order is part of the check: the sound's mark has to come before the handler's.
        if (*step.played) expected.push_back(step.played);
        if (step.handled) expected.push_back("click Ok");
        EXPECT_EQ(Calls(), expected);
        if (*step.logged) {
            EXPECT_EQ(h.EngineLogs().Count(step.logged), logged + 1);
        }
        // Whether the sound was found, missing or failing, nothing may stay on the Lua stack, or
        // leftovers would pile up click by click.
        EXPECT_EQ(lua_gettop(h.L()), 0);
        // Gets past the half second. This also shows that a click lost to the sound's error does
        // not block the next one.
        h.Framework().Step(6, 0.1);
    }
}

TEST_F(EventManagerTest, ValuesArePassedOnAndEveryTabSwitchSoundsWithoutDebounce) {
    AddStandInKind();
    eng::GameObject* go = eng::GameObject::Create("Controls");
    auto* slider = go->AddComponent<eng::Slider>();
    auto* toggle = go->AddComponent<eng::Toggle>();
    auto* tabs = go->AddComponent<StandInTabs>();
    registry.AddEventListener(kOwner, &slider->onValueChanged, go, Recorder("slider"));
    registry.AddEventListener(kOwner, &toggle->onValueChanged, go, Recorder("toggle"));
    registry.AddEventListener(kOwner, &tabs->onSwitchTab, go, Recorder("tab"));
    slider->SetValue(0.5f);
    // Flips whatever state the toggle starts in, so there is a change to report. The expected text
    // reads the state afterwards.
    toggle->SetIsOn(!toggle->IsOn());
    tabs->onSwitchTab.Invoke("Map");
    // Follows in the same frame and must still arrive.
    tabs->onSwitchTab.Invoke("Shop");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"slider 0.5", "toggle " + std::string(toggle->IsOn() ? "true" : "false"),
                                                 "tab Map", "tab Shop"}));
    // Both sounds come from the tab switches; the slider and the toggle cause none.
    EXPECT_EQ(Sounds(), 2);
    // Starting from the object alone, the registered kind leads to the event of its control.
    EXPECT_EQ(EventManager::FindSwitchEvent(*go).event, &tabs->onSwitchTab);
}

TEST_F(EventManagerTest, RemovingUnbindsOnlyTheEntrysOwnListenerAndReleasesItsFunction) {
    eng::Button* ok = NewButton("Ok");
    int others = 0;
    ok->onClick.AddListener([&] { ++others; });  // a binding of someone else on the same button
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("mine"));
    registry.AddEventListener(kOwner + 1, &ok->onClick, ok->GetGameObject(), Recorder("theirs"));
    // The C++ listener holds no Lua reference, so the count is two and not three.
    EXPECT_EQ(Refs(), 2);
    eng::Button* stranger = NewButton("Stranger");
    // An entry is removed only when both its object and its event match. This call matches neither
    // and the next one only the object, so the entry stays.
    registry.RemoveEventListener(kOwner, stranger->GetGameObject(), &stranger->onClick);
    registry.RemoveEventListener(kOwner, ok->GetGameObject(), &stranger->onClick);  // that object, another event
    EXPECT_EQ(registry.EntryCount(kOwner), 1);
    registry.RemoveEventListener(kOwner, ok->GetGameObject(), &ok->onClick);
    EXPECT_EQ(registry.EntryCount(kOwner), 0);
    EXPECT_EQ(Refs(), 1);
    ok->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"theirs Ok"}));
    EXPECT_EQ(others, 1);
    registry.RemoveFormNameAllEventListener(kOwner + 1);
    EXPECT_EQ(Refs(), 0);
    // What remains is the C++ listener, which the registry did not add.
    EXPECT_EQ(ok->onClick.ListenerCount(), 1);
}

TEST_F(EventManagerTest, RemoveAllUnbindsReleasesSkipsDestroyedControlsAndForgetsTheOwner) {
    eng::Button* ok = NewButton("Ok");
    auto* slider = eng::GameObject::Create("Slider")->AddComponent<eng::Slider>();
    eng::Button* doomed = NewButton("Doomed");
    auto* hover = eng::GameObject::Create("Hover")->AddComponent<GameMain::Runtime::CommonButton>();
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("a"));
    registry.AddEventListener(kOwner, &slider->onValueChanged, slider->GetGameObject(), Recorder("b"));
    registry.AddEventListener(kOwner, &doomed->onClick, doomed->GetGameObject(), Recorder("c"));
    // A kind the registry does not bind is kept all the same.
    registry.AddEventListener(kOwner, &hover->m_OnHover, hover->GetGameObject(), Recorder("d"));
    // A control missing on the object: refused, and the function released.
    registry.AddEventListener(kOwner, &ok->onClick, slider->GetGameObject(), Recorder("e"));
    EXPECT_EQ(h.Logs().Count("has no control for a button click event"), 1);
    // Five registrations were asked for and one was refused, because the slider's object has no
    // button. The hover entry counts although nothing is bound to its event.
    EXPECT_EQ(registry.EntryCount(kOwner), 4);
    EXPECT_EQ(Refs(), 4);
    EXPECT_EQ(hover->m_OnHover.ListenerCount(), 0);
    eng::GameObject::Destroy(doomed->GetGameObject());
    // Carries out the destruction, so the entry for Doomed now refers to an event that is gone.
    // Removal has to pass over that event and still release the function, or Refs() would stay at
    // 1.
    h.Framework().Step();
    registry.RemoveFormNameAllEventListener(kOwner);
    EXPECT_FALSE(registry.HasOwner(kOwner));
    EXPECT_EQ(Refs(), 0);
    EXPECT_EQ(ok->onClick.ListenerCount(), 0);
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 0);
    registry.RemoveFormNameAllEventListener(kOwner);  // an unknown owner: nothing
}

TEST_F(EventManagerTest, TheRegistryLetsGoOfEverythingWhenTheScriptStateCloses) {
    eng::Button* ok = NewButton("Ok");
    registry.AddEventListener(kOwner, &ok->onClick, ok->GetGameObject(), Recorder("a"));
    EXPECT_TRUE(registry.HasOwner(kOwner));
    // Closing the state has to empty the registry, which would otherwise go on holding functions
    // of a state that no longer exists.
    h.Lua().ClearLuaVM();
    EXPECT_FALSE(registry.HasOwner(kOwner));
    EXPECT_EQ(ok->onClick.ListenerCount(), 0);
}

TEST(EventManagerKinds, AFormBindsATabSwitchThroughTheRegisteredKind) {
    AddStandInKind();
    testsupport::FormHarness f;
    using Json = nlohmann::ordered_json;
    f.AddForm("Tabs", testsupport::FormHarness::LuaForm(
                          "Tabs", Json::array(),
                          {{{"name", "Bar"}, {"components", {{{"type", "RectTransform"}}}}}}));
    fw::UIForm* form = f.Open("Tabs");
    ASSERT_NE(form, nullptr);
    auto& sh = f.Script();
    // The form harness brings its own script harness, so the globals of the other fixture have to
    // be set up again here.
    sh.Run("Sounds = 0 Calls = {} GameMain = {} function GameMain.PlayUIConmonClickSound() Sounds = Sounds + 1 end");
    eng::GameObject* bar = form->GetTransform()->Find("Bar")->GetGameObject();
    auto* tabs = bar->AddComponent<StandInTabs>();
    auto* logic = static_cast<GameMain::Runtime::LuaUGuiForm*>(form->Logic());
    // Takes the object and not the event, so the form has to find the tab event through the
    // registered kind.
    logic->AddToggleTabGroupSwitchTab(
        bar, luab::LuaFunction(sh.State().DoString("return function(go, tab) Calls[#Calls + 1] = go.name .. ' ' .. tab end").at(0)));
    tabs->onSwitchTab.Invoke("Hand");
    tabs->onSwitchTab.Invoke("Map");
    EXPECT_EQ(sh.Eval<std::vector<std::string>>("return Calls"), (std::vector<std::string>{"Bar Hand", "Bar Map"}));
    EXPECT_EQ(sh.Eval<int>("return Sounds"), 2);
}

}  // namespace
