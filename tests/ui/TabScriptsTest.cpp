/*
 * Tests tab pages, tab bars and toggle tabs as Lua scripts see them. The fixture builds one object
 * tree holding all three kinds and stores the components in script globals, which the tests then
 * use in short snippets. Page switches with an animation need steps to finish, bar switches need
 * the event bus to deliver, and immediate switches and toggle tabs take effect within the call.
 * Results are read back through Eval, and misuse through the text of the script error.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "tests/support/AnimationProbe.h"
#include "tests/support/ScriptHarness.h"
#include "ui/AnimationType.h"

namespace {

using GameMain::Runtime::AnimationType;
using testsupport::AnimationProbe;
using Json = nlohmann::ordered_json;

Json Layers() {
    return Json::array({{{"name", "on"}, {"components", Json::array()}}, {{"name", "off"}, {"components", Json::array()}}});
}

// The probe stands in for the opening animation and takes 2 frames, which is how long a switch to
// this page keeps its callback waiting. There is no closing animation. The enum is cast because
// the template field holds a number.
Json Page(const char* name, const char* key) {
    return {{"name", name},
            {"components",
             {{{"type", "TabViewItem"}, {"fields", {{"KeyName", key}}}},
              {{"type", "AnimationProbe"}, {"fields", {{"animationType", static_cast<int>(AnimationType::OpenAnimation)}, {"frames", 2}}}}}}};
}

// What scripts reach of the tab bars and pages.
class TabScriptsTest : public ::testing::Test {
protected:
    TabScriptsTest() {
        // The template below names "AnimationProbe" as a component, so the type must be known
        // before Instantiate runs.
        AnimationProbe::RegisterType();
        // Both tabs of the bar start switched off, so the bar has no current tab until a script
        // shows one.
        Json layerTab = {{"type", "LayerToggle"}, {"fields", {{"isOn", false}}}};
        Json group = {{"name", "Group"},
                      {"components", {{{"type", "TabViewGroup"}}}},
                      {"children", {Page("PageA", "A"), Page("PageB", "B")}}};
        // Reference 1 is the root object created at the end of this set-up, which carries id 1.
        Json barFields = {{"UIObj", {{"ref", 1}, {"component", "Transform"}}}};
        Json bar = {{"name", "Bar"},
                    {"components", {{{"type", "TabContainer"}, {"fields", barFields}}}},
                    {"children",
                     {{{"name", "One"}, {"components", {layerTab}}, {"children", Layers()}},
                      {{"name", "Two"}, {"components", {layerTab}}, {"children", Layers()}}}}};
        auto toggleTab = [](const char* name, bool on) {
            return Json{{"name", name}, {"components", {{{"type", "ToggleTab"}, {"fields", {{"isOn", on}}}}}}};
        };
        Json toggles = {{"name", "Toggles"},
                        {"components", {{{"type", "ToggleTabGroup"}}}},
                        {"children", {toggleTab("First", true), toggleTab("Second", false)}}};
        root = eng::Templates::Instantiate(
            {{"name", "Tabs"}, {"id", 1}, {"components", Json::array()}, {"children", {group, bar, toggles}}}, nullptr);
        // Lets the new components start before the scripts look them up.
        h.Step();
        // The existing GameMain table is kept if there is one, since replacing it would lose what
        // is already in it. The sound function is replaced by a counter that starts from nil as 0.
        h.Run(R"(
            local root = Engine.GameObject.Find("Tabs").transform
            G = root:Find("Group").gameObject:GetComponent("TabViewGroup")
            PageA = root:Find("Group/PageA").gameObject:GetComponent("TabViewItem")
            Bar = root:Find("Bar").gameObject:GetComponent("TabContainer")
            TG = root:Find("Toggles").gameObject:GetComponent("ToggleTabGroup")
            GameMain = GameMain or {}
            function GameMain.PlayUIConmonClickSound() Sounds = (Sounds or 0) + 1 end
        )");
    }
    ~TabScriptsTest() override {
        // The script references are dropped and collected before the objects go, so Lua holds no
        // component of a destroyed tree. The step afterwards lets the destruction finish while the
        // harness still exists.
        h.Run("G, PageA, Bar, TG = nil, nil, nil, nil collectgarbage()");
        eng::GameObject::Destroy(root);
        h.Step();
    }

    testsupport::ScriptHarness h;
    eng::GameObject* root = nullptr;
};

TEST_F(TabScriptsTest, PagesSwitchWithAScriptCallBackOrNil) {
    h.Run("G:SwitchTab('A', false, nil, function() Done = G.ChooseNameKey end)");
    // Right after the call the animation is under way and the callback has not run.
    EXPECT_TRUE(h.Eval<bool>("return G.IsPlayed and Done == nil"));
    // Matches the probe's 2 frames; with fewer steps the callback would still be waiting.
    h.Step(2);
    // The callback stored the group's key, so "A" also shows that the key is set by the time the
    // callback runs.
    EXPECT_EQ(h.Eval<std::string>("return Done"), "A");
    h.Run("G:ImmediateSwitchTab('B', false, nil, nil)");
    EXPECT_EQ(h.Eval<std::string>("return G.ChooseNameKey"), "B");
    EXPECT_NE(h.ErrorOf("G.IsPlayed = true").find("read-only"), std::string::npos);
    // Scripts must pass all four arguments, nil included; the shorter call matches no signature.
    EXPECT_NE(h.ErrorOf("G:SwitchTab('A')").find("no overload"), std::string::npos);
    // An animation that is absent reads as nil, while the list of other animations is an empty
    // table-like value and can be measured with #.
    EXPECT_TRUE(h.Eval<bool>("return PageA.KeyName == 'A' and PageA.OpenAnimation ~= nil "
                             "and #PageA.otherAnimationList == 0 and PageA.CloseAnimation == nil"));
    h.Run("PageA:Hide(nil, true, function() Hidden = true end)");
    // No step is taken, so with true as the second argument the page is hidden and the callback
    // run before Hide returns.
    EXPECT_TRUE(h.Eval<bool>("return Hidden and not PageA.gameObject.activeSelf"));
    h.Run("G:OnClose()");
    EXPECT_EQ(h.Eval<std::string>("return G.ChooseNameKey"), "");
}

TEST_F(TabScriptsTest, TheBarsMapIsLiveAndItsTabNameNilWhileNone) {
    // Lua counts from 1, so Keys()[2] is the second tab in child order.
    EXPECT_TRUE(h.Eval<bool>("return Bar.BtnDic.count == 2 and Bar.BtnDic:Keys()[2] == 'Two' and Bar.BtnDic:ContainsKey('One')"));
    // Scripts get nil while no tab is current, whereas the C++ getter returns an empty string.
    EXPECT_TRUE(h.Eval<bool>("return Bar.TabName == nil"));
    h.Run("Bar:InitTabState() Bar:ShowTab('Two')");
    // The name changes with the delivered event, so reading it before this step would be too
    // early.
    h.Step();
    EXPECT_EQ(h.Eval<std::string>("return Bar.TabName"), "Two");
    EXPECT_NE(h.ErrorOf("Bar.TabName = 'One'").find("read-only"), std::string::npos);
}

TEST_F(TabScriptsTest, ToggleTabsFromScriptsAndThroughTheControlEventRegistry) {
    EXPECT_TRUE(h.Eval<bool>("return type(ToggleTabGroup) == 'table' and TG.ChooseKey == 'First' and TG.IsChoose"));
    // A page shown once has woken, so its bindings go when it does.
    h.Run("G:ImmediateSwitchTab('A', true, nil, nil)");
    // The listener is bound through the page, which ties its lifetime to PageA rather than to the
    // toggle group.
    h.Run("PageA:AddEventListenerNew(TG.onSwitchTab, TG.gameObject, function(name) Got = name end)");
    h.Run("TG:SwitchTab('Second')");
    // Read without a step: a toggle group calls its listeners within SwitchTab, unlike the tab
    // bar.
    EXPECT_EQ(h.Eval<std::string>("return Got"), "Second");
    EXPECT_EQ(h.Eval<int>("return Sounds"), 1) << "a switch plays the common click sound";
    h.Run("TG.interactable = false TG:SetTabActive(false, 'First')");
    EXPECT_TRUE(h.Eval<bool>("return TG.interactable == false"));
    // Writing nil drops the listeners scripts added; another event is refused.
    h.Run("TG.onSwitchTab = nil TG:SwitchTab('First')");
    // The removed listener would have written 'First' here; the name from the earlier switch is
    // still in place.
    EXPECT_EQ(h.Eval<std::string>("return Got"), "Second");
    // PageA is a component and not an event. The test requires an error but leaves its wording
    // open.
    EXPECT_FALSE(h.ErrorOf("TG.onSwitchTab = PageA").empty());
}

}  // namespace
