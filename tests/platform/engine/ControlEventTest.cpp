/*
 * Exercises control events from both sides: listeners added in code, and persistent ones that a
 * template names by target and method. The first tests pin down what a walk over the listeners
 * does when these change the list, destroy the event or throw. The fixture tests build a screen
 * from JSON, where an entry's target and method name are resolved to a method registered in SetUp,
 * and then fire the event by tap, by value or directly. ScreenLogic writes each call into its
 * list, so the checks cover order and arguments alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/events/BoolChangedEvent.h"
#include "platform/engine/ui/events/ClickEvent.h"
#include "platform/engine/ui/events/EndEditEvent.h"
#include "platform/engine/ui/events/FloatChangedEvent.h"
#include "platform/engine/ui/events/IntChangedEvent.h"
#include "platform/engine/ui/events/ScrollChangedEvent.h"
#include "platform/engine/ui/events/TextChangedEvent.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::EventArg;
using eng::EventArgKind;
using eng::GameObject;
using Names = std::vector<std::string>;

TEST(ControlEvent, InvokeRunsOnASnapshotOfTheListeners) {
    testsupport::EngineHarness h;
    eng::ClickEvent event;
    Names calls;
    // Declared ahead of its listener because the first lambda captures it by reference and reads
    // it only when the event fires, by which time the real id is stored.
    eng::ListenerId b = 0;
    event.AddListener([&] {
        calls.push_back("a");
        event.RemoveListener(b);
        event.AddListener([&] { calls.push_back("c"); });
    });
    b = event.AddListener([&] { calls.push_back("b"); });
    event.Invoke();
    // The first listener removes b and adds c while the walk is running. The walk keeps to the
    // list it started with, so b still runs and c waits for the next Invoke.
    EXPECT_EQ(calls, (Names{"a", "b"}));
    calls.clear();
    event.Invoke();
    // The list was a, c when this walk began. The further c that a adds during it is not called,
    // so c appears once.
    EXPECT_EQ(calls, (Names{"a", "c"}));
    EXPECT_FALSE(event.RemoveListener(b));
    // An empty listener is refused and yields id 0, the value that b starts with above as "none
    // yet".
    EXPECT_EQ(event.AddListener(nullptr), 0u);
}

// The walk holds no reference to its list: a list replaced or left by a destroyed event while
// walks are under way must last until the outermost one ends.
TEST(ControlEvent, ListenersThatInvokeAgainChangeOrDestroyTheEventDoNotCutTheWalkShort) {
    testsupport::EngineHarness h;
    auto event = std::make_unique<eng::ClickEvent>();
    Names calls;
    bool nested = false;
    eng::ListenerId b = 0;
    event->AddListener([&] {
        calls.push_back(nested ? "a inner" : "a");
        // Stops the recursion: without it the inner Invoke would call this listener, which would
        // invoke again without end.
        if (nested) return;
        nested = true;
        event->Invoke();
        event->RemoveListener(b);
        // Destroys the event from inside its own Invoke. The lambda touches nothing after this,
        // and what it captured are locals of the test, which outlive the event.
        event.reset();
    });
    b = event->AddListener([&] { calls.push_back("b"); });
    event->Invoke();
    // The outer walk calls a, whose inner walk adds "a inner" and "b". Then b is removed and the
    // event destroyed, yet the outer walk goes on to its own b, which gives the second "b".
    EXPECT_EQ(calls, (Names{"a", "a inner", "b", "b"}));
}

TEST(ControlEvent, AFailingListenerIsLoggedAndTheOthersStillRun) {
    testsupport::EngineHarness h;
    h.ExpectEngineErrors(1);
    eng::FloatChangedEvent event;
    float seen = 0;
    // Added first on purpose: the value can reach the second listener only if the walk goes on
    // after the exception.
    event.AddListener([](float) { throw std::runtime_error("boom"); });
    event.AddListener([&](float v) { seen = v; });
    event.Invoke(2.5f);
    EXPECT_EQ(seen, 2.5f);
    EXPECT_EQ(h.Logs().Count("boom"), 1);
}

TEST(ControlEvent, KindsAreToldApartAndCarryTheirParameterTypes) {
    testsupport::EngineHarness h;
    eng::EndEditEvent endEdit;
    eng::TextChangedEvent textChanged;
    eng::ScrollChangedEvent scroll;
    eng::ControlEventBase* events[] = {&endEdit, &textChanged, &scroll};
    EXPECT_NE(dynamic_cast<eng::EndEditEvent*>(events[0]), nullptr);
    EXPECT_EQ(dynamic_cast<eng::EndEditEvent*>(events[1]), nullptr);
    EXPECT_EQ(events[1]->ParameterTypes(), std::vector<EventArgKind>{EventArgKind::String});
    EXPECT_EQ(events[2]->ParameterTypes(), std::vector<EventArgKind>{EventArgKind::Vector2});
    EXPECT_TRUE(eng::ClickEvent().ParameterTypes().empty());

    std::vector<EventArg> got;
    // The span is just a view of the arguments, so they are copied out to be checked after the
    // call.
    textChanged.AddErasedListener([&](std::span<const EventArg> args) { got.assign(args.begin(), args.end()); });
    std::string typed;
    textChanged.AddListener([&](std::string t) { typed = t; });
    // One erased call reaches both kinds of listener: the erased one gets the variant and the
    // typed one the string unpacked from it.
    EXPECT_TRUE(textChanged.InvokeErased({EventArg(std::string("hi"))}));
    EXPECT_EQ(typed, "hi");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::get<std::string>(got[0]), "hi");
    // A wrong kind and a wrong number of arguments are both refused: the call returns false and
    // logs an error, hence the count of 2 below.
    EXPECT_FALSE(textChanged.InvokeErased({EventArg(3)}));
    EXPECT_FALSE(textChanged.InvokeErased({}));
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Control event expects (string)"), 2);

    textChanged.RemoveAllListeners();
    EXPECT_EQ(textChanged.ListenerCount(), 0);
}

// What an update screen looks like to the engine: methods that buttons call by name.
class ScreenLogic : public eng::ScriptComponent {
public:
    Names calls;
    void Confirm() { calls.push_back("Confirm"); }
    void Show(std::string what) { calls.push_back("Show:" + what); }
    // The cast drops the decimals that std::to_string prints for a float, so 42 is noted as
    // "Progress:42" and not "Progress:42.000000".
    void Progress(float v) { calls.push_back("Progress:" + std::to_string(static_cast<int>(v))); }
    void Pick(int i) { calls.push_back("Pick:" + std::to_string(i)); }
};

class PersistentListeners : public UiFixture {
protected:
    // Templates find types and methods by these registered names, so this has to run before a test
    // builds a screen.
    void SetUp() override {
        eng::ComponentTypes::Register<ScreenLogic>("ScreenLogic")
            .Method("Confirm", &ScreenLogic::Confirm)
            .Method("Show", &ScreenLogic::Show)
            .Method("Progress", &ScreenLogic::Progress)
            .Method("Pick", &ScreenLogic::Pick);
    }
    GameObject* Build(const char* json) {
        return eng::Templates::Instantiate(nlohmann::ordered_json::parse(json), canvas->GetTransform());
    }
    // Initialised while the fixture is constructed, after its UiFixture base and before SetUp, so
    // Build can rely on it as the parent.
    GameObject* canvas = MakeCanvas("Canvas");
};

// The "ref": 1 of each target points to the root's "id": 1, and "component" picks the component on
// it. Entries are called in the order listed. One with "arg" passes that fixed value; one without
// it passes the event's own argument. The button gets a 100 by 100 box and an image so that a tap
// can hit it.
const char* kScreen = R"({"name": "Screen", "id": 1, "components": [{"type": "ScreenLogic"}],
  "children": [
    {"name": "Confirm", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Confirm"},
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Show", "arg": "panel"}]}}]},
    {"name": "Bar", "components": [{"type": "Slider", "fields": {"maxValue": 100, "onValueChanged": [
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Progress"},
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Pick", "arg": 7}]}}]}]})";

TEST_F(PersistentListeners, TemplateButtonsCallRegisteredMethods) {
    GameObject* screen = Build(kScreen);
    auto* logic = screen->GetComponent<ScreenLogic>();
    GameObject* confirm = screen->GetTransform()->Find("Confirm")->GetGameObject();
    auto* button = confirm->GetComponent<eng::Button>();
    EXPECT_EQ(button->onClick.PersistentCount(), 2);
    h.TapObject(*confirm);
    EXPECT_EQ(logic->calls, (Names{"Confirm", "Show:panel"}));

    // The event's own argument, or the fixed one of the entry.
    logic->calls.clear();
    // The maxValue of 100 keeps 42 in range. Progress receives the slider's 42, while Pick
    // receives its fixed 7, an int, although the event carries a float.
    screen->GetTransform()->Find("Bar")->GetGameObject()->GetComponent<eng::Slider>()->SetValue(42);
    EXPECT_EQ(logic->calls, (Names{"Progress:42", "Pick:7"}));

    // Removing the run-time listeners leaves the persistent ones.
    logic->calls.clear();
    button->onClick.RemoveAllListeners();
    button->onClick.Invoke();
    EXPECT_EQ(logic->calls, (Names{"Confirm", "Show:panel"}));
}

TEST_F(PersistentListeners, ACloneCallsItsOwnCopy) {
    GameObject* screen = Build(kScreen);
    GameObject* clone = GameObject::Instantiate(screen, canvas->GetTransform());
    // The entry's target must have been redirected to the clone's ScreenLogic. Had the clone kept
    // the original reference, the calls would show up on the first screen, which the last check
    // rules out.
    clone->GetTransform()->Find("Confirm")->GetGameObject()->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(clone->GetComponent<ScreenLogic>()->calls, (Names{"Confirm", "Show:panel"}));
    EXPECT_TRUE(screen->GetComponent<ScreenLogic>()->calls.empty());
}

// The first four entries are each faulty in a different way, and each is dropped with a log line
// of its own. The fifth survives: Confirm takes no parameter, so its "arg" is passed over and not
// held against it.
TEST_F(PersistentListeners, BadEntriesAreWarnedAboutAndSkipped) {
    GameObject* screen = Build(R"({"name": "S", "id": 1, "components": [{"type": "ScreenLogic"}],
      "children": [{"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Missing"},
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Show", "arg": 5},
        {"target": {"ref": 1}, "method": "Confirm"},
        {"method": "Confirm"},
        {"target": {"ref": 1, "component": "ScreenLogic"}, "method": "Confirm", "arg": "ignored"}]}}]}]})");
    auto* button = screen->GetTransform()->Find("B")->GetGameObject()->GetComponent<eng::Button>();
    EXPECT_EQ(button->onClick.PersistentCount(), 1);
    EXPECT_EQ(h.Logs().Count("no registered method 'Missing'"), 1);
    EXPECT_EQ(h.Logs().Count("does not fit (string)"), 1);
    EXPECT_EQ(h.Logs().Count("needs a component target"), 1);
    EXPECT_EQ(h.Logs().Count("malformed target"), 1);
    button->onClick.Invoke();
    EXPECT_EQ(screen->GetComponent<ScreenLogic>()->calls, Names{"Confirm"});
    // A destroyed target is skipped silently.
    GameObject::Destroy(screen->GetComponent<ScreenLogic>());
    // The target is gone as soon as Destroy returns, so no frame step is needed before this call.
    button->onClick.Invoke();
}

}  // namespace
}  // namespace enginetest
