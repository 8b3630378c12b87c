/*
 * Checks sliders, toggles, toggle groups, input fields and dropdowns, above all when they raise
 * their change events. Listeners collect what is raised into a vector that is compared as a whole
 * sequence, so a missing, extra or misplaced event fails. Values are set through setters,
 * templates or injected touches; a touch takes effect in the next h.Step(). Two derived classes
 * check that subclasses registered for templates keep the base behaviour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/input/InputInjector.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::GameObject;

class Controls : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(Controls, SliderClampsAndRaisesOnlyOnChange) {
    auto* slider = MakeBox("Slider", canvas, {0, 0, 200, 20})->AddComponent<eng::Slider>();
    std::vector<float> raised;
    slider->onValueChanged.AddListener([&](float v) { raised.push_back(v); });
    slider->SetMaxValue(10);
    struct Step {
        float set;
        float value;
    };
    // The range is 0 to 10. 15 is clamped to 10 and raises, the second 10 changes nothing, -3
    // becomes 0, 2.5 stays, and NaN ends as 0. Five sets therefore raise four events.
    const Step steps[] = {{15, 10}, {10, 10}, {-3, 0}, {2.5f, 2.5f}, {NAN, 0}};
    for (const Step& s : steps) {
        slider->SetValue(s.set);
        EXPECT_EQ(slider->Value(), s.value) << "set " << s.set;
    }
    EXPECT_EQ(raised, (std::vector<float>{10, 0, 2.5f, 0}));
    raised.clear();

    slider->SetValue(7.6f);
    // Changing the rules adjusts the current value and raises as well: 7.6 is rounded to 8 here,
    // and the maximum of 5 then pulls 8 down to 5.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->Value(), 8);
    slider->SetMaxValue(5);
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_EQ(slider->NormalizedValue(), 1);
    slider->SetValueWithoutNotify(1);
    // The silent set to 1 is missing from the list, which is its whole difference from SetValue.
    EXPECT_EQ(raised, (std::vector<float>{7.6f, 8, 5}));
}

TEST_F(Controls, SliderFollowsTheFingerAlongItsRect) {
    GameObject* go = MakeBox("Slider", canvas, {100, 100, 200, 20});
    auto* slider = go->AddComponent<eng::Slider>();
    slider->SetMaxValue(100);
    eng::InputInjector::TouchDown(0, {150, 110});
    h.Step();
    // The box starts at x 100 and is 200 wide, so x 150 is a quarter of the way: (150 - 100) / 200
    // * 100 = 25. In the same way 252 gives 76 below.
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    eng::InputInjector::TouchMove(0, {252, 110});  // no threshold for a slider's drag
    h.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 76);
    // The finger is far outside the box, but the drag stays with the slider and the value stops at
    // the maximum.
    eng::InputInjector::TouchMove(0, {900, 110});
    h.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 100);
    eng::InputInjector::TouchUp(0, {900, 110});
    h.Step();
    slider->SetInteractable(false);
    h.Tap({150, 110});
    // A tap at this spot would give 25 on an interactable slider, so 100 shows that the input was
    // ignored.
    EXPECT_FLOAT_EQ(slider->Value(), 100);
}

// The value comes before its limits in the template. Clamping it the moment it is read would use a
// range that is not loaded yet, so clamping has to wait for all the fields.
TEST_F(Controls, SliderTemplateValuesMayComeInAnyOrder) {
    GameObject* go = eng::Templates::Instantiate(
        nlohmann::ordered_json::parse(
            R"({"name": "S", "components": [{"type": "Slider", "fields": {"value": 50, "maxValue": 80, "minValue": 10}}]})"),
        canvas->GetTransform());
    EXPECT_EQ(go->GetComponent<eng::Slider>()->Value(), 50);
}

TEST_F(Controls, ToggleRaisesOnlyOnARealChange) {
    GameObject* groupObject = GameObject::Create("Group", canvas->GetTransform());
    auto* group = groupObject->AddComponent<eng::ToggleGroup>();
    std::vector<std::string> raised;
    std::vector<eng::Toggle*> toggles;
    for (const char* name : {"A", "B"}) {
        auto* t = MakeBox(name, groupObject, {0, 0, 10, 10})->AddComponent<eng::Toggle>();
        // Switched off before the group and the listener are attached, so the setup leaves no
        // entry in the list and the group starts with no toggle on.
        t->SetIsOnWithoutNotify(false);
        t->SetGroup(group);
        // The name is captured by value because the loop variable changes with each pass, while
        // the shared list is captured by reference.
        t->onValueChanged.AddListener([&raised, name](bool on) { raised.push_back(std::string(name) + (on ? "1" : "0")); });
        toggles.push_back(t);
    }
    h.Step();  // the group's Start turns the first one on: none was
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(raised, std::vector<std::string>{"A1"});

    toggles[0]->SetIsOn(true);   // no change
    toggles[0]->SetIsOn(false);  // the group keeps its only toggle on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(raised, std::vector<std::string>{"A1"});

    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    // The toggle that loses goes off before the new one reports itself on: A0 precedes B1.
    EXPECT_EQ(raised, (std::vector<std::string>{"A1", "A0", "B1"}));

    group->SetAllowSwitchOff(true);
    h.TapObject(*toggles[1]->GetGameObject());
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(raised.back(), "B0");
    group->SetAllTogglesOff();
    // The four are A1, A0, B1 and B0. Both toggles were already off, so switching all of them off
    // raised nothing more.
    EXPECT_EQ(raised.size(), 4u);
}

// A toggle whose look follows its state from its creation on, as a tab's does.
class LookToggle : public eng::Toggle {
public:
    std::vector<std::string> looks;

protected:
    // The base runs first so that its own set-up is not lost. The initial state is noted directly,
    // since the listener added afterwards hears of later changes only.
    void Awake() override {
        Toggle::Awake();
        looks.push_back(IsOn() ? "on" : "off");
        onValueChanged.AddListener([this](bool on) { looks.push_back(on ? "on" : "off"); });
    }
    void OnEnable() override {
        Toggle::OnEnable();
        looks.push_back("enabled");
    }
};

// A group that notes how many toggles are on once its own start has settled them.
class CountingGroup : public eng::ToggleGroup {
public:
    size_t onAtStart = 0;

protected:
    // The count has to follow the base call, which is what turns surplus toggles off.
    void Start() override {
        ToggleGroup::Start();
        onAtStart = ActiveToggles().size();
    }
};

TEST_F(Controls, DerivedTogglesAndGroupsKeepWhatTheBasesDo) {
    auto toggle = eng::ComponentTypes::Register<LookToggle>("LookToggle");
    // Adds the base's fields to the derived type's registration, so that "isOn" and "group" can be
    // set on a LookToggle in a template.
    eng::Toggle::ToggleFields(toggle);
    auto group = eng::ComponentTypes::Register<CountingGroup>("CountingGroup");
    eng::ToggleGroup::GroupFields(group);
    std::string tab = R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [X, 0]}}, {"type": "Image"},
        {"type": "LookToggle", "fields": {"isOn": true, "group": {"ref": 1, "component": "CountingGroup"}}})";
    // Fills in the X placeholder in a fresh copy of the text. With 0 and 200 the boxes, each 100
    // wide, do not overlap, so a tap hits just one tab.
    auto at = [&](const char* x) { return std::string(tab).replace(tab.find('X'), 1, x); };
    GameObject* bar = eng::Templates::Instantiate(
        nlohmann::ordered_json::parse(R"({"name": "Bar", "id": 1, "components": [{"type": "CountingGroup",
          "fields": {"allowSwitchOff": false}}], "children": [
          {"name": "A", "components": [)" + at("0") + R"(]}, {"name": "B", "components": [)" + at("200") + R"(]}]})"),
        canvas->GetTransform());
    auto* a = bar->GetTransform()->Find("A")->GetGameObject()->GetComponent<LookToggle>();
    auto* b = bar->GetTransform()->Find("B")->GetGameObject()->GetComponent<LookToggle>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Group().Get(), bar->GetComponent<CountingGroup>());
    h.Step();  // the group's start keeps the first of the two that are on
    EXPECT_EQ(bar->GetComponent<CountingGroup>()->onAtStart, 1u);
    // The toggle awakes on, is enabled, and is then turned off by the group's start, because A
    // comes first and both were on.
    EXPECT_EQ(b->looks, (std::vector<std::string>{"on", "enabled", "off"}));

    h.TapObject(*b->GetGameObject());
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(a->looks, (std::vector<std::string>{"on", "enabled", "off"}));
    EXPECT_EQ(b->looks.back(), "on");
}

TEST_F(Controls, InputFieldAndDropdownRaiseOnChangeOnly) {
    auto* field = GameObject::Create("Field", canvas->GetTransform())->AddComponent<eng::InputField>();
    std::vector<std::string> texts;
    field->onValueChanged.AddListener([&](std::string t) { texts.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { texts.push_back("end:" + t); });
    field->SetCharacterLimit(3);
    // The limit counts characters and not bytes: "hél" is kept whole although é takes two bytes in
    // UTF-8. Setting "hél" again changes nothing, so it raises nothing.
    field->SetText("héllo");
    field->SetText("hél");
    // Ending the edit raises its own event with the current text, whether or not the text has just
    // changed.
    field->EndEdit();
    EXPECT_EQ(texts, (std::vector<std::string>{"hél", "end:hél"}));

    GameObject* go = GameObject::Create("Dropdown", canvas->GetTransform());
    auto* dropdown = go->AddComponent<eng::Dropdown>();
    auto* caption = MakeBox("Caption", go, {0, 0, 10, 10})->AddComponent<eng::Text>();
    dropdown->SetCaptionText(caption);
    // Also refreshes the caption, which shows the option at the current index 0.
    dropdown->SetOptions({"low", "mid", "high"});
    EXPECT_EQ(caption->GetText(), "low");
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    dropdown->SetValue(7);
    dropdown->SetValue(2);
    dropdown->SetValue(-1);
    // With three options 7 is clamped to 2 and raises, 2 again is no change, and -1 is clamped to
    // 0 and raises.
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->GetText(), "low");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
}

}  // namespace
}  // namespace enginetest
