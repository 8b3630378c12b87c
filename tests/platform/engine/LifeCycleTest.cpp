/*
 * Checks when a component's hooks run as objects and components are created, switched on and off,
 * stepped and destroyed. Awake, OnEnable and OnDisable come at once from the call that causes
 * them, while Start and the per-frame hooks wait for a step. The tests therefore read the journal
 * both before and after stepping, and Take empties it in between so that each expectation covers
 * one change.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;
using Seq = std::vector<std::string>;

class LifeCycle : public ::testing::Test {
protected:
    LifeCycle() { Journal().clear(); }
    Seq Take() { return std::exchange(Journal(), {}); }
    testsupport::EngineHarness h;
};

TEST_F(LifeCycle, AddOnActiveObjectAwakesAtOnceAndStartsNextFrameBeforeUpdate) {
    GameObject* go = GameObject::Create("A");
    HookRecorder* p = go->AddComponent<HookRecorder>();
    EXPECT_EQ(Take(), (Seq{"p.Awake", "p.OnEnable"}));
    EXPECT_FALSE(p->HasStarted());
    h.Step();
    EXPECT_EQ(Take(), (Seq{"p.Start"}));
    // Update is not in the journal because recordFrames is off; the counter shows that it ran in
    // the same frame as Start.
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifeCycle, InactiveObjectWaitsForActivationInPreOrder) {
    GameObject* parent = GameObject::Create("Parent");
    // Switched off before any component is added, so Awake is held back and the tags set below are
    // in place when it runs.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    parent->AddComponent<HookRecorder>()->tag = "parent";
    child->AddComponent<HookRecorder>()->tag = "child";
    h.Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    // Each object gets both Awake and OnEnable before its child gets either.
    EXPECT_EQ(Take(), (Seq{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"parent.Start", "child.Start"}));
}

TEST_F(LifeCycle, EnableAndDisableFollowEveryChangeOfEnabledAndActive) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("A", parent->GetTransform());
    HookRecorder* p = go->AddComponent<HookRecorder>();
    Take();
    struct Change {
        std::function<void()> act;
        Seq expected;
    };
    // The hooks follow one combined state, enabled and active in the hierarchy, and run only when
    // that changes. After the parent goes inactive, disabling the component and reactivating the
    // parent both leave it off, so neither runs a hook; enabling it then does. Each row starts
    // from the state the row before left, so their order matters.
    std::vector<Change> changes = {
        {[&] { p->SetEnabled(false); }, {"p.OnDisable"}},
        {[&] { p->SetEnabled(false); }, {}},
        {[&] { p->SetEnabled(true); }, {"p.OnEnable"}},
        {[&] { parent->SetActive(false); }, {"p.OnDisable"}},
        {[&] { p->SetEnabled(false); }, {}},
        {[&] { parent->SetActive(true); }, {}},
        {[&] { p->SetEnabled(true); }, {"p.OnEnable"}},
        {[&] { go->SetActive(false); }, {"p.OnDisable"}},
        {[&] { go->SetActive(true); }, {"p.OnEnable"}},
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i].act();
        EXPECT_EQ(Take(), changes[i].expected) << "change " << i;
    }
}

TEST_F(LifeCycle, DisabledComponentAwakesButNeitherStartsNorUpdates) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    HookRecorder* p = go->AddComponent<HookRecorder>();
    p->SetEnabled(false);
    go->SetActive(true);
    // Awake needs just an active object; OnEnable and Start also need the component enabled.
    EXPECT_EQ(Take(), (Seq{"p.Awake"}));
    h.Step(3);
    EXPECT_EQ(p->updates, 0);
    p->SetEnabled(true);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"p.OnEnable", "p.Start"}));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifeCycle, PerFrameHooksRunInCreationOrderAcrossObjects) {
    GameObject* x = GameObject::Create("X");
    GameObject* y = GameObject::Create("Y");
    // The third component goes back on X, so an engine that walked object by object would give a,
    // c, b instead of a, b, c.
    for (auto [go, tag] : {std::pair{x, "a"}, std::pair{y, "b"}, std::pair{x, "c"}}) {
        HookRecorder* p = go->AddComponent<HookRecorder>();
        p->tag = tag;
        p->recordFrames = true;
    }
    // This step also gets the Start hooks out of the way. Both steps together make 0.01 s, still
    // below the 0.02 s of a fixed pass.
    h.Step(1, 0.005);  // too short for a fixed pass
    Take();
    h.Step(1, 0.005);
    EXPECT_EQ(Take(), (Seq{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                           "a.OnImmediateGui", "b.OnImmediateGui", "c.OnImmediateGui"}));
}

// A class with no per-frame hooks, and one below it that has an Update.
class Quiet : public eng::ScriptComponent {};
class LoudBelowQuiet final : public Quiet {
public:
    std::string tag;

protected:
    void Update() override { Journal().push_back(tag + ".Update"); }
};

TEST_F(LifeCycle, ComponentsStartingInLaterFramesRunInCreationOrder) {
    GameObject* x = GameObject::Create("X");
    GameObject* y = GameObject::Create("Y");
    // Everything added to Y stays asleep until it is activated, so its components are created
    // between those of X and Z but start a frame later.
    y->SetActive(false);
    GameObject* z = GameObject::Create("Z");
    x->AddComponent<Quiet>();
    auto record = [](GameObject* go, const char* tag) {
        HookRecorder* p = go->AddComponent<HookRecorder>();
        p->tag = tag;
        p->recordFrames = true;
    };
    record(x, "a");
    y->AddComponent<Quiet>();
    record(y, "b");
    y->AddComponent<LoudBelowQuiet>()->tag = "loud";
    record(z, "c");
    h.Step(1, 0.001);  // a and c start; the quiet class shows it has no Update
    y->SetActive(true);
    Take();
    h.Step(1, 0.001);
    // "b" and "loud" take their places between "a" and "c" by creation, not at the end by start.
    // "loud" records nothing but its Update.
    EXPECT_EQ(Take(), (Seq{"b.Start", "a.Update", "b.Update", "loud.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                           "c.LateUpdate", "a.OnImmediateGui", "b.OnImmediateGui", "c.OnImmediateGui"}));
}

TEST_F(LifeCycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject* go = GameObject::Create("A");
    HookRecorder* spawner = go->AddComponent<HookRecorder>();
    HookRecorder* spawned = nullptr;
    spawner->onUpdate = [&](HookRecorder& self) {
        // Spawns in the first update only; without this check every frame would add another
        // component.
        if (!spawned) {
            spawned = self.GetGameObject()->AddComponent<HookRecorder>();
            spawned->tag = "late";
        }
    };
    h.Step();
    // Awake ran inside AddComponent, in the middle of the update, yet the new component does not
    // join the pass already under way.
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_TRUE(spawned->HasAwoken());
    h.Step();
    EXPECT_TRUE(spawned->HasStarted());
    EXPECT_EQ(spawned->updates, 1);
}

TEST_F(LifeCycle, OnDestroyRunsOnlyForComponentsThatAwoke) {
    GameObject* go = GameObject::Create("A");
    // Inactive when the component is added, so it never awakes and its destruction leaves no trace
    // in the journal.
    go->SetActive(false);
    go->AddComponent<HookRecorder>()->tag = "never";
    GameObject* other = GameObject::Create("B");
    other->AddComponent<HookRecorder>()->tag = "awake";
    Take();
    GameObject::Destroy(go);
    GameObject::Destroy(other);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"awake.OnDisable", "awake.OnDestroy"}));
}

}  // namespace
}  // namespace enginetest
