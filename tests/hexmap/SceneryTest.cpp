// Scrolling scenery: layers found under the manager, the per-frame scroll, saved and restored
// distances, what editing the fields leaves, and the drifting cloud.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "hexmap/BackGroudLoop.h"
#include "hexmap/BackGroudMgr.h"
#include "hexmap/BackGroudSample.h"
#include "hexmap/HexmapComponentTypes.h"
#include "hexmap/YunMove.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/world/MeshRenderer.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using namespace GameMain::Runtime;
using base::Vector3;

namespace {

// Builds scenery from JSON templates, steps the engine a counted number of frames, then compares
// the layers' distances with the scroll values found on their materials.
class SceneryTest : public ::testing::Test {
protected:
    // The body runs after `h` and `log` are built, so the engine harness exists by then.
    // Registration has to come before the first `Scenery` call, because the templates name their
    // components by strings.
    SceneryTest() { HexmapComponentTypes::Register(); }

    // A manager with one layer per entry of `layers` (each a JSON component entry) as
    // children, each layer with a mesh renderer and a material of its own name.
    eng::GameObject* Scenery(const std::string& layers) {
        // `layers` is spliced in as text, so several entries must be separated by commas and the
        // closing brackets are added here.
        auto tree = nlohmann::ordered_json::parse(R"({"name": "Scenery", "components": [{"type": "BackGroudMgr"}],
                                                    "children": [)" + layers + "]}");
        for (auto& child : tree["children"]) {
            // A copy, because the assignment below overwrites `child` in place while still needing
            // the entry it held.
            nlohmann::ordered_json entry = child;
            // The elements of a JSON array lie next to each other, so the pointer difference is
            // the child's position. A loop layer in front becomes "BackGroudLoop0", and that name
            // also goes to its material, so no two layers of one scenery share a material name.
            std::string name = entry["type"].get<std::string>() + std::to_string(&child - &tree["children"][0]);
            child = {{"name", name},
                     {"components",
                      {{{"type", "MeshRenderer"}, {"fields", {{"sharedMaterial", {{"name", name}}}}}}, entry}}};
        }
        return eng::Templates::Instantiate(tree, nullptr);
    }
    static BackGroudMgr* Manager(eng::GameObject* scenery) { return scenery->GetComponent<BackGroudMgr>(); }
    // `child` is the position in the `layers` text, not the layer's `index` field. In the test of
    // saved distances, child 0 carries index 2.
    template <typename T>
    static T* Layer(eng::GameObject* scenery, int child) {
        return scenery->GetTransform()->GetChild(child)->GetGameObject()->GetComponent<T>();
    }
    // Returns the renderer's material. A sampled layer also has a `material` field of its own, and
    // the two can hold different values under the same property name.
    static eng::Material& SharedMaterial(eng::Component* c) {
        return *c->GetGameObject()->GetComponent<eng::Renderer>()->SharedMaterial();
    }

    testsupport::EngineHarness h;
    // Capturing starts before a test body runs, so messages logged while a template is being
    // instantiated are counted too.
    testsupport::LogCapture log{fw::Log::Channel()};
};

}  // namespace

// Nothing is stepped here: the scale, order and material values must be right as soon as the
// template has been instantiated.
TEST_F(SceneryTest, FieldsReadFromATemplateLeaveWhatEditingThemWould) {
    eng::GameObject* s = Scenery(R"(
        {"type": "BackGroudLoop", "fields": {"width": 200, "height": 50, "orderInLayer": 3, "distance": 120}},
        {"type": "BackGroudSample", "fields": {"index": 1, "width": 100, "height": 300, "SampleSize_width": 50,
                                               "distance": 40, "material": {"name": "Window"}}})");
    auto* loop = Layer<BackGroudLoop>(s, 0);
    // Sizes become scale at 100 units to 1: a width of 200 gives 2 and a height of 50 gives 0.5.
    EXPECT_EQ(loop->GetTransform()->LocalScale(), Vector3(2, 0.5f, 1));
    // The `distance` field counts thousandths, so 120 arrives in the material as 0.12.
    EXPECT_FLOAT_EQ(SharedMaterial(loop).GetFloat("_ScrollX"), 0.12f);
    EXPECT_EQ(loop->OrderInLayer(), 3);
    auto* sample = Layer<BackGroudSample>(s, 1);
    EXPECT_EQ(sample->GetTransform()->LocalScale(), Vector3(1, 3, 1));
    // The window's width over its sample width, 100 / 50. This division is why a sample width of 0
    // needs the separate check at the end.
    EXPECT_FLOAT_EQ(sample->material->GetFloat("_DetailPesizeX"), 2);
    EXPECT_FLOAT_EQ(sample->material->GetFloat("_OriginalX"), 0.5f);
    EXPECT_FLOAT_EQ(sample->material->GetFloat("_ScrollX"), 0.04f);
    EXPECT_FLOAT_EQ(SharedMaterial(sample).GetFloat("_ScrollX"), 0.5f);  // the preview's ratio
    // A window of no width leaves the ratios unset rather than infinite.
    eng::GameObject* flat = Scenery(R"({"type": "BackGroudSample", "fields": {"SampleSize_width": 0,
                                                                                 "material": {"name": "Flat"}}})");
    EXPECT_FALSE(Layer<BackGroudSample>(flat, 0)->material->HasFloat("_DetailPesizeX"));
}

TEST_F(SceneryTest, LayersScrollEachFrameByTheirSpeedAndTheFactors) {
    // The loop layer keeps the default index 0 and the sampled one takes 1, so a list of two
    // distances reaches both.
    eng::GameObject* s = Scenery(R"({"type": "BackGroudLoop"}, {"type": "BackGroudSample", "fields": {"index": 1}})");
    BackGroudMgr* mgr = Manager(s);
    auto* loop = Layer<BackGroudLoop>(s, 0);
    auto* sample = Layer<BackGroudSample>(s, 1);
    EXPECT_FLOAT_EQ(loop->Speed(), 0.01f);
    EXPECT_FLOAT_EQ(sample->Speed(), -1.0f / 150);
    struct Case {
        const char* what;
        bool move;
        float scale;
        // The loop's speed of 0.01 covers 0.001 in a second at scale 1, a further factor of 0.1.
        // The scale multiplies that, so 3 gives 0.003 and -1 turns the direction round.
        float loopPerSecond;  // the sampled layer runs the other way at 1/150 per second
    };
    for (Case c : {Case{"defaults", true, 1, 0.001f}, Case{"stopped", false, 1, 0}, Case{"stopped, scaled", false, 5, 0},
                   Case{"faster", true, 3, 0.003f}, Case{"reversed", true, -1, -0.001f}}) {
        // Distances add up from frame to frame, so without this reset "faster" would start from
        // what "defaults" had covered.
        mgr->SetDistances({0, 0});
        mgr->SetMove(c.move);
        mgr->speedScale = c.scale;
        h.Step(60);  // one second
        EXPECT_NEAR(loop->Distance(), c.loopPerSecond, 1e-6f) << c.what;
        // The two speeds stand at 1/150 to 1/100 with opposite signs, hence the factor -100/150.
        // For "faster" that is -0.002.
        EXPECT_NEAR(sample->Distance(), -c.loopPerSecond * 100 / 150, 1e-6f) << c.what;
        // The material must follow the distance during the steps, not just when a distance is set.
        EXPECT_NEAR(SharedMaterial(loop).GetFloat("_ScrollX"), loop->Distance(), 1e-7f) << c.what;
    }
}

// The indices run against the order of the children and leave a gap at 1, so a mix-up of position
// and index would show.
TEST_F(SceneryTest, DistancesAreSavedAndRestoredByIndex) {
    eng::GameObject* s = Scenery(R"({"type": "BackGroudLoop", "fields": {"index": 2}},
                                     {"type": "BackGroudSample", "fields": {"index": 0, "material": {"name": "W"}}})");
    BackGroudMgr* mgr = Manager(s);
    // The element at place i belongs to the layer of index i: 0.25 goes to the sampled layer and
    // 0.5 to the loop. The 9 stands at the gap, and the two 7s lie past the highest index.
    mgr->SetDistances({0.25f, 9, 0.5f, 7, 7});  // elements without a layer are ignored
    auto* loop = Layer<BackGroudLoop>(s, 0);
    auto* sample = Layer<BackGroudSample>(s, 1);
    // Restoring also writes the field back in thousandths, 0.5 * 1000.
    EXPECT_EQ(loop->distance, 500);
    EXPECT_FLOAT_EQ(SharedMaterial(loop).GetFloat("_ScrollX"), 0.5f);
    EXPECT_EQ(sample->distance, 250);
    EXPECT_FLOAT_EQ(sample->Distance(), 0.25f);
    EXPECT_FLOAT_EQ(sample->material->GetFloat("_ScrollX"), 0.25f);
    // The list reaches up to the highest index in use, here three entries. The 9 passed in for the
    // gap was not kept.
    EXPECT_EQ(mgr->GetDistances(), (std::vector<float>{0.25f, 0, 0.5f}));  // no layer 1: 0
    EXPECT_EQ(mgr->ctls.size(), 2u);
    // The dictionary keeps insertion order, so its first key is the first child's 2 and not the
    // smallest index.
    EXPECT_EQ(mgr->BackGroudCtlsDict->at_index(0).first, 2);  // in the order found
}

// Of the five layers two share the default index 0, two have an index out of range and one has no
// width. Just the keys 0 and 1 enter the dictionary.
TEST_F(SceneryTest, DuplicateNegativeAndWidthlessLayersAreHandled) {
    eng::GameObject* s = Scenery(R"({"type": "BackGroudLoop"}, {"type": "BackGroudLoop"},
                                     {"type": "BackGroudLoop", "fields": {"index": -1}},
                                     {"type": "BackGroudLoop", "fields": {"index": 5000}},
                                     {"type": "BackGroudLoop", "fields": {"index": 1, "width": 0}})");
    BackGroudMgr* mgr = Manager(s);
    EXPECT_EQ(log.Count(base::LogLevel::Error, "IBackGroudCtl index isContainsKey  key:0"), 1);
    EXPECT_EQ(log.Count(base::LogLevel::Error, "outside 0 to 1023; it is left out"), 2);
    // A rejected layer still stays in `ctls`; being left out concerns the dictionary, and with it
    // the scrolling and the saved distances.
    EXPECT_EQ(mgr->ctls.size(), 5u);
    EXPECT_EQ(mgr->BackGroudCtlsDict->size(), 2u);
    EXPECT_EQ(mgr->GetDistances().size(), 2u);
    mgr->SetDistances({0, 0.5f});
    mgr->SetMove(true);
    // Half a second, long enough for a moving layer to leave 0 and for a message logged once per
    // frame to pile up.
    h.Step(30);
    EXPECT_FLOAT_EQ(Layer<BackGroudLoop>(s, 4)->Distance(), 0.5f);  // no width: it stands
    // One warning over thirty frames, so it is not repeated per frame.
    EXPECT_EQ(log.Count(base::LogLevel::Warning, "has no width; it does not scroll"), 1);
    EXPECT_GT(Layer<BackGroudLoop>(s, 0)->Distance(), 0);
    EXPECT_EQ(Layer<BackGroudLoop>(s, 1)->Distance(), 0);  // the duplicate is not driven
    // Layers that have gone are skipped.
    eng::GameObject::Destroy(Layer<BackGroudLoop>(s, 0)->GetGameObject());
    // The manager still has an entry for the destroyed layer, so these frames check that it copes
    // with one. The list stays two long because index 1 remains, and its distance keeps its place.
    h.Step(2);
    EXPECT_EQ(mgr->GetDistances().size(), 2u);
}

// One cloud under a sky, with a cycle of 0.5 s waiting and 1 s drifting from x 10 to 110. At 60
// frames a second the drift covers about 1.67 per frame, which sets the tolerances below.
class CloudTest : public ::testing::Test {
protected:
    CloudTest() {
        HexmapComponentTypes::Register();
        eng::GameObject* sky = eng::GameObject::Create("Sky");
        sky->AddComponent<eng::RectTransform>();
        cloudObject = eng::GameObject::Create("Cloud", sky->GetTransform());
        rect = cloudObject->AddComponent<eng::RectTransform>();
        // An x outside the range 10 to 110 shows that Start moves the cloud to its start. The y
        // shows that the drift leaves the height alone.
        rect->SetAnchoredPosition({-40, 25});
        cloud = cloudObject->AddComponent<YunMove>();
        // The fields are set before the first step, since Start runs in that step and sets up the
        // drift from them.
        cloud->startPosX = 10;
        cloud->endPosX = 110;
        cloud->time = 1;
        cloud->delayTime = 0.5f;
    }
    float X() const { return rect->AnchoredPosition().x; }

    testsupport::EngineHarness h;
    eng::GameObject* cloudObject = nullptr;
    eng::RectTransform* rect = nullptr;
    YunMove* cloud = nullptr;
};

TEST_F(CloudTest, DriftsFromTheStartAfterTheDelayAndStartsOver) {
    h.Step();  // Start
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(rect->AnchoredPosition().y, 25);
    // Each cycle has its own tween id, so a changed id tells that a new cycle has begun.
    int32_t first = cloud->tween;
    h.StepSeconds(0.5);
    EXPECT_NEAR(X(), 10, 0.5f);
    h.StepSeconds(0.5);
    // Half of the drift is done: 10 + 100 * 0.5 = 60.
    EXPECT_NEAR(X(), 60, 1);
    h.StepSeconds(0.5 + 1.0 / 60);  // done, back at the start, waiting again
    EXPECT_NE(cloud->tween, first);
    EXPECT_NEAR(X(), 10, 0.5f);
    h.StepSeconds(1);
    EXPECT_NEAR(X(), 60, 2);  // a frame later than the first cycle
}

// With neither delay nor duration a cycle is over as soon as it starts. Restarting directly from
// the end of the cycle would never return, so the next one has to wait for a later frame.
TEST_F(CloudTest, ADriftOfNoTimeComesBackOnALaterFrame) {
    cloud->time = 0;
    cloud->delayTime = 0;
    h.Step();
    int32_t first = cloud->tween;
    h.Step();
    EXPECT_NE(cloud->tween, first);  // one cycle per frame, never inside its own call
    EXPECT_EQ(X(), 10);
}

TEST_F(CloudTest, ADestroyedCloudStopsInItsDelayOrItsDrift) {
    for (double after : {0.25, 1.0}) {  // in the delay, in the drift
        h.Step();                        // Start: the drift is set up
        // The id is kept in a local because `cloud` must not be read once the component has been
        // destroyed.
        int32_t drift = cloud->tween;
        h.StepSeconds(after);
        float x = X();
        eng::GameObject::Destroy(cloud);  // the component: its object stays
        // Longer than a whole cycle of 1.5 s, so a drift that carried on or restarted would have
        // time to show.
        h.StepSeconds(2);
        EXPECT_FALSE(tw::Tweens::IsRunning(drift)) << after;
        EXPECT_NEAR(X(), x, 2) << after;  // at most the frame before its OnDestroy; no new drift
        // The object outlives its component, so the next round gets a new one. Its fields must be
        // set before the step at the top of the loop runs its Start.
        cloud = cloudObject->AddComponent<YunMove>();
        cloud->startPosX = 10;
        cloud->endPosX = 110;
        cloud->time = 1;
        cloud->delayTime = 0.5f;
    }
    // The whole object: its tweens end at once.
    h.StepSeconds(1);
    int32_t drift = cloud->tween;
    // A single step is enough here, while the component alone was given two seconds.
    eng::GameObject::Destroy(cloudObject);
    h.Step();
    EXPECT_FALSE(tw::Tweens::IsRunning(drift));
}
