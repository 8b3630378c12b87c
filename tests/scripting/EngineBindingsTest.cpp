/*
 * Drives engine objects from Lua and checks that both sides agree on what happened. Each test
 * builds game objects in C++, publishes them as script globals through the fixture, and then
 * evaluates chunks whose results or error texts are compared. Pointer input takes a longer path:
 * injected touches become records when frames are stepped, and a forwarding component passes them
 * to a script function. Lifetime is part of what is checked, since scripts may hold an event or a
 * record longer than its source lives.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <typeindex>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollView.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/UiRaycaster.h"
#include "platform/engine/ui/events/BoolChangedEvent.h"
#include "platform/engine/ui/events/ClickEvent.h"
#include "platform/engine/ui/events/EndEditEvent.h"
#include "platform/engine/ui/events/FloatChangedEvent.h"
#include "platform/engine/ui/events/IntChangedEvent.h"
#include "platform/engine/ui/events/ScrollChangedEvent.h"
#include "platform/engine/ui/events/TextChangedEvent.h"
#include "platform/lua/Registrar.h"
#include "tests/support/ScriptHarness.h"

namespace {

using eng::GameObject;
using testsupport::ScriptHarness;

// Holds one script harness per test, plus a canvas that is created only when a test first asks for
// a box.
class EngineBindings : public ::testing::Test {
protected:
    ScriptHarness h;

    template <typename T>
    void Global(const char* name, T* object) {
        // The static type T is passed on as the type of the pushed object, so a pointer to a base
        // class would be published as that base. The push leaves one value, which lua_setglobal
        // pops, so the stack ends level.
        h.State().PushObject(h.L(), object, typeid(T));
        lua_setglobal(h.L(), name);
    }
    // An object at (x, y) of w x h screen pixels under a root canvas with a raycaster.
    GameObject* Box(const std::string& name, base::Rect rect) {
        // Later boxes reuse this canvas and become its children. The raycaster is what lets
        // injected touches find them.
        if (!m_Canvas) {
            m_Canvas = GameObject::Create("Canvas");
            m_Canvas->AddComponent<eng::RectTransform>();
            m_Canvas->AddComponent<eng::Canvas>();
            m_Canvas->AddComponent<eng::UiRaycaster>();
        }
        GameObject* go = GameObject::Create(name, m_Canvas->GetTransform());
        go->AddComponent<eng::Image>();
        // Fetched after the Image is added, because the lines below need the transform to be a
        // RectTransform by then.
        auto* rt = dynamic_cast<eng::RectTransform*>(go->GetTransform());
        // With both anchors and the pivot at the lower left corner, the size delta is the plain
        // size and the anchored position is the offset of the box's own corner. {0, 0, 300, 300}
        // thus covers 0 to 300 on both axes.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(rect.Size());
        rt->SetAnchoredPosition(rect.Position());
        return go;
    }

private:
    GameObject* m_Canvas = nullptr;
};

TEST_F(EngineBindings, GetComponentTakesATypeNameOrAClassTable) {
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<eng::Button>();
    // The Text sits on a child, so GetComponent on the panel must miss it while the search through
    // children finds it.
    GameObject::Create("Label", panel->GetTransform())->AddComponent<eng::Text>();
    GameObject* hidden = GameObject::Create("Hidden", panel->GetTransform());
    hidden->AddComponent<eng::Toggle>();
    // An inactive child is skipped by GetComponentInChildren unless its second argument is true;
    // the last check tries both.
    hidden->SetActive(false);
    Global("panel", panel);

    // The name, the class itself and its base class Selectable must all lead to an equal script
    // value.
    EXPECT_TRUE(h.Eval<bool>("local b = panel:GetComponent('Button') "
                             "return b ~= nil and b == panel:GetComponent(Engine.UI.Button) "
                             "and b == panel:GetComponent(Engine.UI.Selectable) "
                             "and tostring(b):find('Engine.UI.Button') ~= nil"));
    // Misses are nil; an unknown name is logged.
    EXPECT_TRUE(h.Eval<bool>("return panel:GetComponent('Text') == nil and panel:GetComponent(Engine.UI.Text) == nil "
                             "and panel:GetComponent('Nope') == nil"));
    // Exactly one line: the two Text lookups also return nil, but Text is a known type, so they
    // log nothing.
    EXPECT_EQ(h.EngineLogs().Count("no component type is named 'Nope'"), 1);
    // Only a class table stands for a type.
    EXPECT_FALSE(h.ErrorOf("panel:GetComponent({})").empty());
    // Neither table names a component type: one is a bound utility, the other the table that holds
    // the UI classes. Both raise, unlike an unknown name, which gives nil and a log line.
    EXPECT_FALSE(h.ErrorOf("panel:GetComponent(GameMain.Runtime.AssetUtility)").empty());
    EXPECT_FALSE(h.ErrorOf("panel:GetComponent(Engine.UI)").empty());

    // Graphic is a base class here: the panel has no match of its own, and the Text on Label
    // satisfies the search.
    EXPECT_EQ(h.Eval<std::string>("return panel:GetComponentInChildren(Engine.UI.Graphic).gameObject.name"), "Label");
    EXPECT_TRUE(h.Eval<bool>("return panel:GetComponentInChildren(Engine.UI.Toggle) == nil "
                             "and panel:GetComponentInChildren(Engine.UI.Toggle, true) ~= nil"));
}

TEST_F(EngineBindings, ControlEventsAreValuesTiedToTheirControl) {
    // What the control-event registry will do with the values: tell the kind in C++.
    luab::Registrar(h.State()).Function("KindOf", [](eng::ControlEventBase* e) -> std::string {
        // A script value whose control is destroyed arrives as null, which the last part of the
        // test relies on.
        if (!e) return "none";
        // The first cast that succeeds decides. The two events of an input field are told apart by
        // class, which is why Name appears in the expected text as both text and endEdit.
        std::string kind = dynamic_cast<eng::ClickEvent*>(e)          ? "click"
                           : dynamic_cast<eng::BoolChangedEvent*>(e)  ? "bool"
                           : dynamic_cast<eng::TextChangedEvent*>(e)  ? "text"
                           : dynamic_cast<eng::EndEditEvent*>(e)      ? "endEdit"
                           : dynamic_cast<eng::FloatChangedEvent*>(e) ? "float"
                           : dynamic_cast<eng::IntChangedEvent*>(e)   ? "int"
                           : dynamic_cast<eng::ScrollChangedEvent*>(e) ? "scroll"
                                                                        : "other";
        return kind + "@" + e->Owner()->Name();
    });
    auto* ok = GameObject::Create("Ok")->AddComponent<eng::Button>();
    Global("ok", ok);
    Global("sound", GameObject::Create("Sound")->AddComponent<eng::Toggle>());
    Global("name", GameObject::Create("Name")->AddComponent<eng::InputField>());
    Global("volume", GameObject::Create("Volume")->AddComponent<eng::Slider>());
    Global("size", GameObject::Create("Size")->AddComponent<eng::Dropdown>());
    Global("list", GameObject::Create("List")->AddComponent<eng::ScrollView>());
    // Each entry is replaced by its description during the loop; Lua allows assigning to existing
    // fields while they are traversed. The expected words follow the order of the list.
    EXPECT_EQ(h.Eval<std::string>(
                  "local all = {ok.onClick, sound.onValueChanged, name.onValueChanged, name.onEndEdit, "
                  "volume.onValueChanged, size.onValueChanged, list.onValueChanged} "
                  "for i, e in ipairs(all) do all[i] = KindOf(e) end return table.concat(all, ' ')"),
              "click@Ok bool@Sound text@Name endEdit@Name float@Volume int@Size scroll@List");
    // rawequal bypasses any __eq metamethod, so two reads of onClick must yield the very same
    // userdata and not merely equal ones.
    EXPECT_TRUE(h.Eval<bool>("return rawequal(ok.onClick, ok.onClick) and ok.onClick ~= sound.onValueChanged "
                             "and tostring(ok.onClick):find('Engine.Events.ControlEvent') ~= nil"));
    EXPECT_NE(h.ErrorOf("ok.onClick = nil").find("read-only"), std::string::npos);

    // A kept event dies with its control.
    h.Run("kept = ok.onClick");
    // No frame is stepped afterwards: the kept value has to be dead at once. Passed to C++ it
    // becomes null, while indexing it in Lua raises an error.
    GameObject::Destroy(ok);
    EXPECT_EQ(h.Eval<std::string>("return KindOf(kept)"), "none");
    EXPECT_NE(h.ErrorOf("return kept.anything").find("destroyed"), std::string::npos);
}

// Hands the records of its object's pointer events to a script function, as a listener does.
class RecordForwarder : public eng::ScriptComponent, public eng::IUiHandler {
public:
    luab::LuaFunction fn;
    // The mask leaves out kinds such as pointer up, so one touch down and two moves add up to
    // exactly three calls.
    uint32_t HandledKinds() const override {
        return eng::UiKindBit(eng::UiEventKind::PointerDown) | eng::UiKindBit(eng::UiEventKind::Drag);
    }
    // The record is passed by reference to its base class; the script still sees the derived
    // PointerEventData.
    void HandleUi(eng::UiEventKind, eng::BaseEventData& data) override { fn.Call(data); }
};

TEST_F(EngineBindings, ARecordAScriptKeepsIsACopy) {
    // The box spans 300 by 300 pixels from the origin, so all the touch positions used below lie
    // inside it.
    auto* forwarder = Box("Pad", {0, 0, 300, 300})->AddComponent<RecordForwarder>();
    h.Run("seen = {} function onEvent(data) seen[#seen + 1] = data end");
    forwarder->fn = h.State().GetFunction("onEvent");
    eng::InputInjector::TouchDown(3, {50, 50});
    eng::InputInjector::TouchMove(3, {70, 50});
    eng::InputInjector::TouchMove(3, {90, 60});
    h.Step(3);
    // The component lives on after the test body, so its reference to the Lua function is dropped
    // by hand.
    forwarder->fn = {};
    // Down, then the drag steps; the first record still reads as it was.
    EXPECT_EQ(h.Eval<int>("return #seen"), 3);
    // The first record must keep position 50 although the finger ended at 90. Each move has its
    // own delta: the last one goes from y 50 to y 60, hence 10, while pressPosition stays at the
    // start.
    EXPECT_TRUE(h.Eval<bool>("local d, last = seen[1], seen[3] "
                             "return d.position.x == 50 and d.pressPosition.x == 50 and d.pointerId == 3 "
                             "and last.position.x == 90 and last.delta.y == 10 and last.pressPosition.x == 50 "
                             "and d ~= last and tostring(d):find('Engine.Events.PointerEventData') ~= nil"));
    // Scripts make their own records too.
    EXPECT_TRUE(h.Eval<bool>("local r = Engine.Events.PointerEventData.New() r.position = Vector2.New(4, 5) "
                             "local before = r.used r:Use() "
                             "return r.position.y == 5 and r.scrollDelta.x == 0 and not before and r.used"));
}

TEST_F(EngineBindings, CanvasTogglesDropdownAndScrollViewFromScripts) {
    auto* canvas = GameObject::Create("Top")->AddComponent<eng::Canvas>();
    GameObject* bar = GameObject::Create("Bar");
    auto* group = bar->AddComponent<eng::ToggleGroup>();
    auto* sound = GameObject::Create("Sound", bar->GetTransform())->AddComponent<eng::Toggle>();
    sound->SetGroup(group);
    auto* size = GameObject::Create("Size")->AddComponent<eng::Dropdown>();
    GameObject* listObject = Box("List", {0, 0, 100, 100});
    auto* list = listObject->AddComponent<eng::ScrollView>();
    GameObject* contentObject = GameObject::Create("Content", listObject->GetTransform());
    auto* content = contentObject->AddComponent<eng::RectTransform>();
    // Anchored and pivoted at the top left, the content has y 0 when its top is in view, and y
    // grows as it is scrolled up.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({100, 300});
    content->SetAnchoredPosition({0, 0});
    Global("canvas", canvas);
    Global("sound", sound);
    Global("group", group);
    Global("size", size);
    Global("list", list);
    Global("content", content);
    h.Step();

    // The order counts: allowSwitchOff is set before the group's single toggle is turned off, the
    // three options exist before index 2 is chosen, and the content is assigned before the list is
    // scrolled.
    h.Run("canvas.sortingOrder = 5 canvas.overrideSorting = true "
          "group.allowSwitchOff = true sound.isOn = false "
          "size.options = {'S', 'M', 'L'} size.value = 2 "
          "list.content = content list.normalizedPosition = Vector2.New(0, 0)");
    EXPECT_EQ(canvas->SortingOrder(), 5);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_FALSE(sound->IsOn());
    EXPECT_EQ(size->Value(), 2);
    // Normalized position 0 is the bottom end. Content of 300 in a view of 100 leaves 300 - 100 =
    // 200 to scroll.
    EXPECT_EQ(content->AnchoredPosition().y, 200);
    // No viewport was assigned, so the list reports its own transform as one.
    EXPECT_TRUE(h.Eval<bool>("return sound.group == group and not group:AnyTogglesOn() and #size.options == 3 "
                             "and list.verticalNormalizedPosition == 0 and list.viewport == list.transform"));
}

}  // namespace
