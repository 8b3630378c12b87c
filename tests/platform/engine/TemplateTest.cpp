/*
 * Checks that a JSON tree turns into live game objects, that such objects can be copied, and that
 * scene files load and replace one another. Most tests go through one script component with a
 * field of each kind and one JSON panel whose two objects refer to each other by id. The fixture
 * registers the component before each test, since both the JSON reader and the copier work from
 * the registered field table. Bad input is expected to leave a warning or a null or zero result,
 * and the tests check what was left untouched as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/templates/Scenes.h"
#include "platform/engine/templates/Templates.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::Ref;
using Json = nlohmann::ordered_json;

// A component with one field of each kind; Awake notes what it saw.
class Holder : public eng::ScriptComponent {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    // The JSON gives this as an object with an "asset" key, and only the path inside ends up in
    // the string.
    std::string icon;
    base::Vector3 offset;
    // The JSON holds references as {"ref": id}, with a "component" name added where the target is
    // a component and not the object itself.
    Ref<GameObject> target;
    Ref<eng::Transform> targetTransform;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> items;
    std::vector<int> numbers;
    // Written by Awake and left out of the field table, so neither JSON nor a copy can fill it.
    std::string sawInAwake;

    // The strings are the keys looked up under "fields" in the JSON. The fixture calls this again
    // for every test, so registering the same class twice under one name has to work.
    static void Register() {
        eng::ComponentTypes::Register<Holder>("Holder")
            .Field("flag", &Holder::flag)
            .Field("count", &Holder::count)
            .Field("speed", &Holder::speed)
            .Field("label", &Holder::label)
            .Field("icon", &Holder::icon)
            .Field("offset", &Holder::offset)
            .Field("target", &Holder::target)
            .Field("targetTransform", &Holder::targetTransform)
            .Field("peer", &Holder::peer)
            .Field("items", &Holder::items)
            .Field("numbers", &Holder::numbers);
    }

protected:
    // Builds label|target name|peer label, with "null" for an empty reference. For the root of
    // kTree this gives "root|Button|child", which is only possible if the references were resolved
    // before Awake ran.
    void Awake() override {
        sawInAwake = label + "|" + (target ? target->Name() : std::string("null")) + "|" +
                     (peer ? peer->label : std::string("null"));
    }
};

// Ids belong to the tree: 1 is the panel and 2 the button. The panel refers to 2 before the text
// reaches the child that has it, and the child refers back to 1, so neither order of creation
// could resolve both references on the way. The button is inactive, which keeps its Awake from
// running.
const char* kTree = R"({
  "name": "Panel", "layer": 5,
  "components": [
    {"type": "Transform", "fields": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]}},
    {"type": "Holder", "fields": {
      "flag": true, "count": 7, "speed": 1.5, "label": "root", "icon": {"asset": "Assets/UI/icon.png"},
      "offset": [0, 1, 0], "target": {"ref": 2}, "targetTransform": {"ref": 2, "component": "Transform"},
      "peer": {"ref": 2, "component": "Holder"}, "items": [{"ref": 2}, null, {"ref": 1}], "numbers": [1, 2, 3]}}
  ],
  "id": 1,
  "children": [
    {"name": "Button", "id": 2, "active": false,
     "components": [{"type": "Holder", "fields": {"label": "child", "peer": {"ref": 1, "component": "Holder"}}}]}
  ]
})";

class Templates : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so the engine exists by the time Holder
    // is registered. Clearing the shared journal drops what an earlier test may have noted.
    Templates() {
        Journal().clear();
        Holder::Register();
    }
    testsupport::EngineHarness h;
};

TEST_F(Templates, TreeBuildsWithFieldsAndInnerReferencesBeforeAnyHook) {
    GameObject* panel = eng::Templates::Instantiate(Json::parse(kTree), nullptr);
    ASSERT_NE(panel, nullptr);
    // Find on a transform reaches the button although it is inactive.
    GameObject* button = panel->GetTransform()->Find("Button")->GetGameObject();
    Holder* root = panel->GetComponent<Holder>();
    Holder* child = button->GetComponent<Holder>();
    EXPECT_EQ(panel->Layer(), 5);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(panel->GetTransform()->LocalPosition(), (base::Vector3{1, 2, 3}));
    EXPECT_TRUE(root->flag);
    EXPECT_EQ(root->count, 7);
    EXPECT_EQ(root->speed, 1.5f);
    EXPECT_EQ(root->icon, "Assets/UI/icon.png");
    EXPECT_EQ(root->offset, (base::Vector3{0, 1, 0}));
    EXPECT_EQ(root->target.Get(), button);
    EXPECT_EQ(root->targetTransform.Get(), button->GetTransform());
    EXPECT_EQ(root->peer.Get(), child);
    ASSERT_EQ(root->items.size(), 3u);
    EXPECT_EQ(root->items[0].Get(), button);
    // The null in the JSON array keeps its slot, so the panel reference after it stays at index 2.
    EXPECT_TRUE(root->items[1].IsNull());
    EXPECT_EQ(root->items[2].Get(), panel);
    EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
    // Awake saw every field, even the reference to an inactive child's component.
    EXPECT_EQ(root->sawInAwake, "root|Button|child");
    // An inactive object's component gets its fields but not its Awake. The next check shows that
    // its reference to the panel was filled in all the same.
    EXPECT_FALSE(child->HasAwoken());
    EXPECT_EQ(child->peer.Get(), root);
}

// A copy must take the values the component has now, not those in the JSON, and references inside
// the tree must point at the copied objects.
TEST_F(Templates, InstantiateCopiesRegisteredStateAndRemapsInnerReferences) {
    GameObject* original = eng::Templates::Instantiate(Json::parse(kTree), nullptr);
    GameObject* outside = GameObject::Create("Outside");
    Holder* root = original->GetComponent<Holder>();
    // The list is now button, null, panel, outside: two references inside the tree, one empty and
    // one leading out of it.
    root->items.push_back(Ref<GameObject>(outside));
    root->count = 42;
    original->AddComponent<HookRecorder>();  // not registered: logged, not copied

    GameObject* parent = GameObject::Create("Parent");
    GameObject* clone = GameObject::Instantiate(original, parent->GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Panel(Clone)");
    EXPECT_EQ(clone->GetTransform()->Parent(), parent->GetTransform());
    GameObject* cloneButton = clone->GetTransform()->Find("Button")->GetGameObject();
    Holder* copy = clone->GetComponent<Holder>();
    EXPECT_EQ(copy->count, 42);
    // A copier that took references over as they are would leave this pointing at the original's
    // button.
    EXPECT_EQ(copy->target.Get(), cloneButton);
    EXPECT_EQ(copy->peer.Get(), cloneButton->GetComponent<Holder>());
    EXPECT_EQ(cloneButton->GetComponent<Holder>()->peer.Get(), copy);
    ASSERT_EQ(copy->items.size(), 4u);
    // Index 2 referred to the original panel itself, so the root of the tree is remapped too, not
    // only its children.
    EXPECT_EQ(copy->items[2].Get(), clone);
    EXPECT_EQ(copy->items[3].Get(), outside);  // outside the tree: same object
    EXPECT_EQ(clone->GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, "HookRecorder on 'Panel' is not a registered component type"), 1);
    EXPECT_EQ(clone->GetTransform()->LocalScale(), (base::Vector3{2, 2, 2}));
    EXPECT_NE(clone->InstanceId(), original->InstanceId());
}

// One tree carries four separate faults, and the good "label" beside them must still arrive. A
// fault costs only its own component or field, never the whole object.
TEST_F(Templates, UnknownTypesAndFieldsAndWrongKindsAreLoggedAndSkipped) {
    Json tree = Json::parse(R"({"name": "X", "components": [
        {"type": "NoSuchType"},
        {"type": "Holder", "fields": {"nope": 1, "count": "seven", "label": "ok", "target": {"ref": 99}}}]})");
    GameObject* go = eng::Templates::Instantiate(tree, nullptr);
    ASSERT_NE(go, nullptr);
    Holder* holder = go->GetComponent<Holder>();
    EXPECT_EQ(holder->label, "ok");
    // "seven" is a string and the field an int, so the value is skipped and the default 0 stays.
    EXPECT_EQ(holder->count, 0);
    EXPECT_TRUE(holder->target.IsNull());
    for (const char* text : {"unknown component type 'NoSuchType'", "unknown field 'nope' of Holder",
                             "field 'count' of Holder has the wrong kind", "unknown id 99"})
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Warning, text), 1) << text;
    // A tree must be a JSON object; an array builds nothing and gives null.
    EXPECT_EQ(eng::Templates::Instantiate(Json::array(), nullptr), nullptr);
}

// Two empty classes that differ only in their type, to compete for one registered name.
class FirstHolder : public eng::ScriptComponent {};
class SecondHolder : public eng::ScriptComponent {};

TEST_F(Templates, ANameRegisteredAgainLeavesItsOldClass) {
    // Each class looked up before and after, so that no earlier answer is kept.
    eng::ComponentTypes::Register<FirstHolder>("Swapped");
    ASSERT_NE(eng::ComponentTypes::FindByType(typeid(FirstHolder)), nullptr);
    EXPECT_EQ(eng::ComponentTypes::FindByType(typeid(SecondHolder)), nullptr);
    // Taking over the name must cut the old class off in the lookup by type as well, or
    // FirstHolder would still lead to an entry that now describes SecondHolder.
    eng::ComponentTypes::Register<SecondHolder>("Swapped");
    EXPECT_EQ(eng::ComponentTypes::FindByType(typeid(FirstHolder)), nullptr);
    const eng::ComponentType* second = eng::ComponentTypes::FindByType(typeid(SecondHolder));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "Swapped");
    // Both lookups must end at the same entry, compared by address.
    EXPECT_EQ(second, eng::ComponentTypes::Find("Swapped"));
}

TEST_F(Templates, SceneFileLoadsItsRootsAndSingleLoadReplacesScenes) {
    h.Content().AddText("Assets/Launcher.scene", R"({"roots": [{"name": "Boot", "children": [{"name": "Entry"}]},
                                                              {"name": "Camera"}]})");
    h.Content().AddText("Assets/Second.scene", R"({"roots": [{"name": "Other"}]})");
    // The text stops after the "roots" key, so it cannot be parsed.
    h.Content().AddText("Assets/Broken.scene", R"({"roots": )");
    int launcher = eng::Scenes::Load("Assets/Launcher.scene");
    // Scene handles are above zero, which leaves 0 free to report a failed load.
    ASSERT_GT(launcher, 0);
    EXPECT_EQ(eng::Scenes::NameOf(launcher), "Launcher");
    EXPECT_EQ(eng::Scenes::ByName("Launcher"), launcher);
    EXPECT_EQ(eng::Scenes::Active(), launcher);
    ASSERT_EQ(eng::Scenes::RootsOf(launcher).size(), 2u);
    EXPECT_NE(GameObject::Find("Boot/Entry"), nullptr);

    // Boot is taken out of the scene's fate before the next load, while its sibling root Camera is
    // not; the checks below tell the two apart.
    GameObject::MarkPersistent(GameObject::Find("Boot"));
    int second = eng::Scenes::Load("Assets/Second.scene");
    // The checks come after one frame, so nothing is asked about the old objects between the load
    // and the step.
    h.Step();
    EXPECT_EQ(eng::Scenes::Loaded(), (std::vector<int>{second}));
    EXPECT_EQ(GameObject::Find("Camera"), nullptr);
    EXPECT_NE(GameObject::Find("Boot"), nullptr);
    EXPECT_NE(GameObject::Find("Other"), nullptr);

    // A load that fails, whether from broken text, a path leading out of the content or a missing
    // file, gives 0 and must not unload the scene already there.
    EXPECT_EQ(eng::Scenes::Load("Assets/Broken.scene"), 0);
    EXPECT_EQ(eng::Scenes::Load("../outside.scene"), 0);
    EXPECT_EQ(eng::Scenes::Load("Assets/Missing.scene"), 0);
    EXPECT_EQ(eng::Scenes::Loaded(), (std::vector<int>{second}));
}

}  // namespace
}  // namespace enginetest
