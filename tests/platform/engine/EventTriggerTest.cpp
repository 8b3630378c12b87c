/*
 * Drives pointer and plain UI events into trigger components and checks which listeners run. Two
 * tests build a panel from JSON whose child holds the trigger, and the listeners call back into a
 * log on the panel, so one list shows what ran and in what order. The third fills the entries from
 * code and sends events straight through the dispatcher. Component types have to be registered
 * before any JSON names them, which SetUp does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/UiDispatch.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "tests/platform/engine/UiFixture.h"

namespace enginetest {
namespace {

using eng::GameObject;
using Names = std::vector<std::string>;

// The target of the entries' listeners.
class TriggerLog : public eng::ScriptComponent {
public:
    Names calls;
    void Note(std::string what) { calls.push_back(std::move(what)); }
};

// Handles clicks itself; every other kind keeps the base's entries.
class OwnClickTrigger : public eng::EventTrigger {
public:
    int clicks = 0;
    void OnPointerClick(eng::PointerEventData&) override { ++clicks; }
};

class EventTriggers : public UiFixture {
protected:
    GameObject* canvas = MakeCanvas("Canvas");

    void SetUp() override {
        eng::ComponentTypes::Register<TriggerLog>("TriggerLog").Method("Note", &TriggerLog::Note);
        auto own = eng::ComponentTypes::Register<OwnClickTrigger>("OwnClickTrigger");
        // The derived type is registered under its own name and needs the base's fields added, or
        // "entries" in the JSON would have no field to fill.
        eng::EventTrigger::TriggerFields(own);
    }
    // A panel (the listeners' target) with a 100 x 100 child carrying `trigger`.
    GameObject* Build(const std::string& trigger) {
        // Left open after "arg", so each use below appends its own argument and the closing brace.
        std::string note = R"({"target": {"ref": 1, "component": "TriggerLog"}, "method": "Note", "arg": )";
        std::string json = R"({"name": "Panel", "id": 1, "components": [{"type": "TriggerLog"}], "children": [
          {"name": "Hot", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}},
            {"type": "Image"},
            {"type": ")" + trigger + R"(", "fields": {"entries": [
              {"id": 4, "listeners": [)" + note + R"("click"}]},
              {"id": 2, "listeners": [)" + note + R"("down"}]},
              {"id": 4, "listeners": [)" + note + R"("click again"}]},
              {"id": 9},
              {"id": 17, "listeners": [)" + note + R"("never"}]},
              {"listeners": []}]}}]}]})";
        return eng::Templates::Instantiate(nlohmann::ordered_json::parse(json), canvas->GetTransform());
    }
    // The result of Find is used unchecked, so the panel must have a direct child named "Hot", as
    // Build makes it.
    static GameObject* Hot(GameObject* panel) { return panel->GetTransform()->Find("Hot")->GetGameObject(); }
};

TEST_F(EventTriggers, EntriesRunForTheirKindInOrderAndStopTheEventThere) {
    GameObject* panel = Build("EventTrigger");
    // The panel would take clicks too, but the trigger below takes every kind first.
    Names above;
    auto* recorder = panel->AddComponent<UiEventRecorder>();
    recorder->journal = &above;
    auto* trigger = Hot(panel)->GetComponent<eng::EventTrigger>();
    // Six records go in and four stay: id 17 is above 16 and the last record has no id, which
    // gives the two log lines below. The two records with id 4 count separately.
    EXPECT_EQ(trigger->entries.Count(), 4);
    EXPECT_TRUE(trigger->entries.Has(eng::UiEventKind::Select));  // an entry without listeners
    EXPECT_FALSE(trigger->entries.Has(eng::UiEventKind::Drag));
    EXPECT_EQ(h.Logs().Count("without an id from 0 to 16"), 2);

    h.TapObject(*Hot(panel));
    // The press comes before the click, and both id 4 entries run in the order of their records
    // although the id 2 entry sits between them.
    EXPECT_EQ(panel->GetComponent<TriggerLog>()->calls, (Names{"down", "click", "click again"}));
    EXPECT_EQ(above, (Names{"Panel.0", "Panel.1"}));  // only the hover, which goes to each object

    // A clone runs its own entries, on its own target.
    GameObject* clone = GameObject::Instantiate(panel, canvas->GetTransform());
    eng::PointerEventData data;
    EXPECT_TRUE(eng::UiDispatch::OnObject(Hot(clone), eng::UiEventKind::PointerDown, data));
    EXPECT_EQ(clone->GetComponent<TriggerLog>()->calls, Names{"down"});
    // Still the three calls from the tap: the cloned listener was pointed at the clone's own log,
    // not at the original's.
    EXPECT_EQ(panel->GetComponent<TriggerLog>()->calls.size(), 3u);
}

TEST_F(EventTriggers, ADerivedTriggerOverridesOnlyTheKindsItHandles) {
    GameObject* panel = Build("OwnClickTrigger");
    auto* trigger = Hot(panel)->GetComponent<OwnClickTrigger>();
    h.TapObject(*Hot(panel));
    EXPECT_EQ(trigger->clicks, 1);
    // The override replaces the base's handling of clicks, so the two id 4 entries stay silent,
    // while the press still reaches the base and its id 2 entry.
    EXPECT_EQ(panel->GetComponent<TriggerLog>()->calls, Names{"down"});
}

TEST_F(EventTriggers, EntriesBuiltInCodeAndRecordsOfTheWrongClass) {
    GameObject* box = MakeBox("Box", canvas, {0, 0, 100, 100});
    auto* trigger = box->AddComponent<eng::EventTrigger>();
    int submits = 0;
    trigger->entries.Add(eng::UiEventKind::Submit).AddListener([&] { ++submits; });
    eng::BaseEventData plain;
    eng::UiDispatch::OnObject(box, eng::UiEventKind::Submit, plain);
    EXPECT_EQ(submits, 1);
    // A pointer kind needs a pointer record: logged, nothing runs.
    trigger->entries.Add(eng::UiEventKind::PointerClick).AddListener([&] { ++submits; });
    eng::UiDispatch::OnObject(box, eng::UiEventKind::PointerClick, plain);
    // Both listeners raise the same counter, so a click that ran in spite of the wrong record
    // would show here as 2.
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(h.Logs().Count("event 4 came without its record"), 1);
}

}  // namespace
}  // namespace enginetest
