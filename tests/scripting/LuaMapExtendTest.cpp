/*
 * Checks that LuaMapExtend ties a Lua table and event listeners to a game object and gives all of
 * it up when it is destroyed. The fixture puts the component beside a button and a slider, and Lua
 * functions record their calls in the global Calls. Listeners are added along two paths, directly
 * and through the shared EventManager registry. Counts taken against a baseline show whether any
 * reference into Lua is left over.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaMapExtend.h"
#include "scripting/Variable.h"
#include "tests/support/ScriptHarness.h"
#include "ui/EventManager.h"

namespace {

using GameMain::Runtime::EventManager;
using GameMain::Runtime::LuaMapExtend;
using GameMain::Runtime::Variable;
using GameMain::Runtime::VariableArray;

class LuaMapExtendTest : public ::testing::Test {
protected:
    LuaMapExtendTest() {
        h.Run("Calls = {} GameMain = {} function GameMain.PlayUIConmonClickSound() end");
        // Queued releases are carried out before the baseline is read, since they would lower
        // later counts and could hide a leftover reference.
        h.State().ProcessReleaseQueue();
        baseline = h.State().LiveRefCount();
        go = eng::GameObject::Create("Item");
        button = go->AddComponent<eng::Button>();
        slider = go->AddComponent<eng::Slider>();
        widget = go->AddComponent<LuaMapExtend>();
        Variable caption;
        // The spaces are deliberate: the table is expected to get the field "Caption", so the name
        // has to be trimmed on the way.
        caption.name = " Caption ";
        caption.SetValue(std::string("Tap me"));
        widget->variables = VariableArray({caption});
    }
    // Makes a global table whose OnDestroy records its name. The global keeps it reachable from
    // Lua until a test sets it to nil.
    luab::LuaTable Table(const std::string& name) {
        return luab::LuaTable(h.State().DoString(name + " = {} function " + name +
                                                 ":OnDestroy() Calls[#Calls + 1] = '" + name + " OnDestroy' end return " + name)
                                  .at(0));
    }
    luab::LuaFunction Recorder(const std::string& tag) {
        return luab::LuaFunction(
            h.State().DoString("return function(...) Calls[#Calls + 1] = '" + tag + "' end").at(0));
    }
    std::vector<std::string> Calls() { return h.Eval<std::vector<std::string>>("local c = Calls Calls = {} return c"); }
    // Gives the references held beyond the baseline; the queue is emptied first because a released
    // reference counts until then.
    int Refs() {
        h.State().ProcessReleaseQueue();
        return h.State().LiveRefCount() - baseline;
    }

    testsupport::ScriptHarness h;
    int baseline = 0;
    eng::GameObject* go = nullptr;
    eng::Button* button = nullptr;
    eng::Slider* slider = nullptr;
    LuaMapExtend* widget = nullptr;
};

TEST_F(LuaMapExtendTest, TheFirstTableGetsTheVariablesAndEachLaterOneIsRefusedWithALine) {
    widget->SetLuaTable(Table("First"));
    widget->SetLuaTable(Table("Second"));
    widget->SetLuaTable(Table("Third"));
    EXPECT_EQ(h.Eval<std::string>("return First.Caption"), "Tap me");
    EXPECT_TRUE(h.Eval<bool>("return Second.Caption == nil and Third.Caption == nil"));
    // Two refusals for three tables; the first one stays in place.
    EXPECT_EQ(h.Logs().Count("已经有luaTable 存在"), 2);
    h.Run("Held = nil");
    {
        luab::LuaState& state = h.State();
        // Push leaves the table on the Lua stack and lua_setglobal pops it, so the stack ends at
        // its former height. Comparing in Lua then tests identity, not equal content.
        widget->luaItem.Push(state.L());
        lua_setglobal(state.L(), "Held");
    }
    EXPECT_TRUE(h.Eval<bool>("return Held == First"));
    h.Run("Held = nil");
    h.Run("First = nil Second = nil Third = nil");
    eng::GameObject::Destroy(go);
    h.Step();
    // The refused tables were not adopted, so their OnDestroy is not called.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First OnDestroy"}));
    EXPECT_EQ(Refs(), 0);
}

TEST_F(LuaMapExtendTest, DestroyTellsTheTableReleasesEverythingAndLeavesOtherOwnersListeners) {
    int foreign = 0;
    button->onClick.AddListener([&] { ++foreign; });
    widget->SetLuaTable(Table("Item"));
    // One function on two events: removing it from one keeps it working on the other.
    h.Run("Both = function(...) Calls[#Calls + 1] = 'both' end");
    auto both = luab::LuaFunction(h.State().DoString("return Both").at(0));
    widget->AddEventListener(&button->onClick, both);
    widget->AddEventListener(&slider->onValueChanged, both);
    widget->RemoveEventListener(&button->onClick, both);
    widget->AddEventListenerNew(&button->onClick, go, Recorder("registered"));
    // Just the listener added with AddEventListenerNew is listed in the registry, under the
    // component's instance id.
    EXPECT_EQ(EventManager::GetInstance().EntryCount(widget->InstanceId()), 1);
    button->onClick.Invoke();
    slider->onValueChanged.Invoke(0.5f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"registered", "both"}));

    // Removing through the registry undoes only that registration.
    widget->RemoveEventListenerNew(&button->onClick, go, luab::LuaFunction());
    button->onClick.Invoke();
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(foreign, 2);

    widget->AddEventListenerNew(&button->onClick, go, Recorder("again"));
    // The id is saved because the component no longer exists when the registry is asked about it.
    int32_t id = widget->InstanceId();
    // The script and the test give up their own holds, so a count of 0 says that the component has
    // released its part.
    h.Run("Both = nil Item = nil");
    both = luab::LuaFunction();
    // The component goes, the object and its controls stay.
    eng::GameObject::Destroy(widget);
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Item OnDestroy"}));
    EXPECT_FALSE(EventManager::GetInstance().HasOwner(id));
    EXPECT_EQ(Refs(), 0);
    // What remains is the test's own listener; the "again" registration went with the component.
    EXPECT_EQ(button->onClick.ListenerCount(), 1);
    EXPECT_EQ(slider->onValueChanged.ListenerCount(), 0);
    button->onClick.Invoke();
    EXPECT_EQ(foreign, 3);
    eng::GameObject::Destroy(go);
}

}  // namespace
