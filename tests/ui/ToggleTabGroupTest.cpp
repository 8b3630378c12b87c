/*
 * Taps and scripted calls switch tabs in a group built from a template, and the tests check the
 * chosen key, the on and off layers and the names sent through the switch event. The fixture's
 * Make adds a listener that collects those names in a list, which most tests compare as a whole to
 * catch extra or missing events. A switch runs from the touch or SwitchTab call to the tab's
 * state, then to the group and its listeners. Make must run before the fixture's accessors are
 * used, because they read the root it creates.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "tests/support/ScriptHarness.h"
#include "ui/EventManager.h"
#include "ui/ToggleTab.h"
#include "ui/ToggleTabGroup.h"

namespace {

using GameMain::Runtime::EventManager;
using GameMain::Runtime::ToggleTab;
using GameMain::Runtime::ToggleTabGroup;
using Json = nlohmann::ordered_json;

// Anchors at zero and a centred pivot make (x, y) the middle of an 80 by 40 box. Tabs 100 apart
// therefore don't overlap: x = 100 covers 60 to 140, x = 200 covers 160 to 240.
Json Rect(float x, float y) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0.5, 0.5}}, {"anchoredPosition", {x, y}},
              {"sizeDelta", {80, 40}}}}};
}

// The children named on and off are the layers whose active state shows whether the tab is on.
Json TabNode(const std::string& name, float x, bool on, bool active = true) {
    return {{"name", name},
            {"active", active},
            {"components", {Rect(x, 100), {{"type", "Image"}}, {{"type", "ToggleTab"}, {"fields", {{"isOn", on}}}}}},
            {"children", {{{"name", "on"}, {"components", Json::array()}}, {{"name", "off"}, {"components", Json::array()}}}}};
}

class ToggleTabGroupTest : public ::testing::Test {
protected:
    // A second call replaces root and group but leaves switched as it is, so a test that calls it
    // twice has to remove the old root and clear the list itself.
    void Make(bool allowSwitchOff = false) {
        root = eng::Templates::Instantiate(
            {{"name", "Tabs"},
             {"components",
              {{{"type", "RectTransform"}}, {{"type", "Canvas"}}, {{"type", "UiRaycaster"}},
               {{"type", "ToggleTabGroup"}, {"fields", {{"allowSwitchOff", allowSwitchOff}}}}}},
             {"children", {TabNode("First", 100, true), TabNode("Second", 200, false), TabNode("Third", 300, false),
                           TabNode("Idle", 400, false, false)}}},
            nullptr);
        h.Step(2);
        group = root->GetComponent<ToggleTabGroup>();
        group->onSwitchTab.AddListener([this](std::string name) { switched.push_back(std::move(name)); });
    }
    // Nothing in this chain is checked for null, so the name must be that of a direct child made
    // by Make.
    ToggleTab* Tab(const char* name) const { return root->GetTransform()->Find(name)->GetGameObject()->GetComponent<ToggleTab>(); }
    bool Shown(const char* path) const { return root->GetTransform()->Find(path)->GetGameObject()->ActiveSelf(); }

    testsupport::ScriptHarness h;
    eng::GameObject* root = nullptr;
    ToggleTabGroup* group = nullptr;
    std::vector<std::string> switched;
};

TEST_F(ToggleTabGroupTest, ATouchSwitchesOnceAndTheLayersFollow) {
    Make();
    EXPECT_EQ(group->ChooseKey(), "First");
    EXPECT_EQ(group->TabCount(), 3) << "a tab inactive at creation is not in the group";
    ASSERT_TRUE(h.Framework().Engine().TapObject(*Tab("Second")->GetGameObject()));
    // Two tabs change state, First to off and Second to on, yet one name is reported.
    EXPECT_EQ(switched, (std::vector<std::string>{"Second"}));
    EXPECT_EQ(group->ChooseKey(), "Second");
    EXPECT_TRUE(group->IsChoose());
    EXPECT_FALSE(Tab("First")->IsOn());
    EXPECT_TRUE(Shown("First/off"));
    EXPECT_FALSE(Shown("First/on"));
    EXPECT_TRUE(Shown("Second/on"));
    EXPECT_FALSE(Shown("Second/off"));
}

TEST_F(ToggleTabGroupTest, SwitchByNameHiddenTabsAndInteractable) {
    Make();
    group->SwitchTab("Nobody");
    // An unknown name changes nothing and sends no event.
    EXPECT_TRUE(switched.empty());
    EXPECT_EQ(group->ChooseKey(), "First");

    group->SetTabActive(false, "Third");
    EXPECT_FALSE(Shown("Third"));
    // Hiding a tab does not take it out of the group: it can still be chosen by name.
    group->SwitchTab("Third");
    EXPECT_EQ(switched, (std::vector<std::string>{"Third"}));
    EXPECT_TRUE(Tab("Third")->IsOn());

    group->SetInteractable(false);
    EXPECT_FALSE(group->Interactable());
    for (const char* name : {"First", "Second", "Third"}) EXPECT_FALSE(Tab(name)->Interactable()) << name;
    EXPECT_TRUE(Tab("Idle")->Interactable()) << "not in the group";
}

// Switching to the current tab turns it off and on again. If the group refuses the off, the on is
// no change and no event follows; if it allows the off, the on is a real change and gives one
// event.
TEST_F(ToggleTabGroupTest, SwitchingTheCurrentTabFollowsTheEngineGroupsRule) {
    Make(false);
    group->SwitchTab("First");
    EXPECT_TRUE(switched.empty()) << "the group refuses the off, so nothing changes";
    EXPECT_TRUE(Tab("First")->IsOn());
    // The old group has to be gone before the second Make builds another with the same tab names.
    eng::GameObject::Destroy(root);
    h.Step();
    switched.clear();

    Make(true);
    group->SwitchTab("First");
    EXPECT_EQ(switched, (std::vector<std::string>{"First"})) << "off, then on again";
}

TEST_F(ToggleTabGroupTest, TheGroupRemovesOnlyItsOwnListenersAndTheRegistryKnowsItsEvent) {
    Make();
    int mine = 0;
    Tab("Second")->onTabChange.Add([&](ToggleTab&, bool) { ++mine; });
    // Looked up while the group still exists, since the binding points into it.
    EventManager::Binding binding = EventManager::FindSwitchEvent(*root);
    EXPECT_EQ(binding.event, &group->onSwitchTab);
    // Destroys the component alone; the root and its tabs stay, so their listeners can be counted
    // afterwards.
    eng::GameObject::Destroy(group);
    h.Step();
    // The one left is the test's own; the group's listener went with the group.
    EXPECT_EQ(Tab("Second")->onTabChange.Count(), 1);
    Tab("Second")->SetIsOn(true);
    EXPECT_EQ(mine, 1);
    EXPECT_TRUE(switched.empty());
}

TEST_F(ToggleTabGroupTest, AFailingListenerIsLoggedAndTheOthersStillHearTheSwitch) {
    Make();
    int later = 0;
    // Registered between the recorder from Make and the counter below, so one listener runs before
    // the throw and one after it.
    group->onSwitchTab.AddListener([](std::string) { throw std::runtime_error("listener went wrong"); });
    group->onSwitchTab.AddListener([&](std::string) { ++later; });
    // Announces the one error before the switch causes it.
    h.Framework().Engine().ExpectEngineErrors(1);
    group->SwitchTab("Second");
    EXPECT_EQ(switched, (std::vector<std::string>{"Second"}));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(h.Framework().Engine().Logs().Count("listener went wrong"), 1);
}

TEST_F(ToggleTabGroupTest, ASecondTabOfANameIsLeftOut) {
    // Make can't be used here because its tab names all differ.
    root = eng::Templates::Instantiate({{"name", "Twins"},
                                        {"components", {{{"type", "ToggleTabGroup"}}}},
                                        {"children", {TabNode("Same", 0, true), TabNode("Same", 100, false)}}},
                                       nullptr);
    h.Step();
    // Two children share the name, so one is counted and the other is reported in the log.
    EXPECT_EQ(root->GetComponent<ToggleTabGroup>()->TabCount(), 1);
    EXPECT_EQ(h.Logs().Count("a second tab named 'Same'"), 1);
}

}  // namespace
