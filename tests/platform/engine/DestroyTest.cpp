/*
 * Pins down the two steps of destruction. Destroy acts at once: references read as null, lookups
 * fail and OnDisable runs. OnDestroy waits for the Destroy stage of the next frame step.
 * HookRecorder writes its hooks into the shared Journal as "tag.Hook", and Take hands over the
 * entries and empties it, so each comparison covers just what happened since the last Take.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "tests/platform/engine/HookRecorder.h"
#include "tests/support/EngineHarness.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::Ref;
using Seq = std::vector<std::string>;

class Destruction : public ::testing::Test {
protected:
    // The journal outlives a single test, so entries left by an earlier one are dropped here. The
    // harness member is already built when this body runs, so anything noted during its start goes
    // too.
    Destruction() { Journal().clear(); }
    Seq Take() { return std::exchange(Journal(), {}); }
    testsupport::EngineHarness h;
};

TEST_F(Destruction, DestroyActsAtOnceAndOnDestroyWaitsForTheDestroyStageInPreOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->GetTransform());
    GameObject* b = GameObject::Create("B", a->GetTransform());
    GameObject* sibling = GameObject::Create("Sibling", root->GetTransform());
    a->AddComponent<HookRecorder>()->tag = "a";
    HookRecorder* pb = b->AddComponent<HookRecorder>();
    pb->tag = "b";
    Ref<GameObject> refA(a), refB(b);
    Ref<HookRecorder> refRecorder(pb);
    // Throws away what creating the recorders noted, so that the next Take starts with the
    // destruction.
    Take();

    eng::Stage stageOfDestroy = eng::Stage::None;
    pb->onDestroy = [&](HookRecorder&) { stageOfDestroy = h.Engine().CurrentStage(); };
    GameObject::Destroy(a);
    EXPECT_TRUE(refA.IsNull());
    EXPECT_TRUE(refB.IsNull());
    EXPECT_TRUE(refRecorder.IsNull());
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(root->GetTransform()->GetChild(0), sibling->GetTransform());
    // Both were disabled inside Destroy, parent before child, and no OnDestroy has run yet.
    EXPECT_EQ(Take(), (Seq{"a.OnDisable", "b.OnDisable"}));

    // Leaves a marker in the journal at the end of the frame, which proves that OnDestroy comes
    // after that stage.
    h.Engine().AddStageHook(eng::Stage::EndOfFrame, 0, [] { Journal().push_back("endOfFrame"); });
    h.Step();
    EXPECT_EQ(Take(), (Seq{"endOfFrame", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(stageOfDestroy, eng::Stage::Destroy);
}

TEST_F(Destruction, ObjectsDestroyedDuringOnDestroyGoTheSameFrame) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    first->AddComponent<HookRecorder>()->onDestroy = [second](HookRecorder&) { GameObject::Destroy(second); };
    HookRecorder* p2 = second->AddComponent<HookRecorder>();
    p2->tag = "second";
    h.Step();
    GameObject::Destroy(first);
    // Drops the first object's OnDisable, which Destroy has already noted.
    Take();
    h.Step();
    // The first recorder has the default tag "p". Its OnDestroy destroys the second object, which
    // is disabled on the spot and gets its own OnDestroy within the same step.
    EXPECT_EQ(Take(), (Seq{"p.OnDestroy", "second.OnDisable", "second.OnDestroy"}));
}

TEST_F(Destruction, DestroyedDuringUpdateIsSkippedLaterInThatFrame) {
    HookRecorder* killer = GameObject::Create("A")->AddComponent<HookRecorder>();
    HookRecorder* victim = GameObject::Create("B")->AddComponent<HookRecorder>();
    int victimUpdates = 0;
    victim->onUpdate = [&](HookRecorder&) { ++victimUpdates; };
    h.Step();
    // Set after the first step, so the victim has had one update. In the second step the killer,
    // created earlier, runs first and the victim is passed over, which leaves its count at 1.
    killer->onUpdate = [victim](HookRecorder&) { GameObject::Destroy(victim->GetGameObject()); };
    h.Step();
    EXPECT_EQ(victimUpdates, 1);
    EXPECT_EQ(killer->updates, 2);
}

TEST_F(Destruction, AComponentAloneLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    HookRecorder* p = go->AddComponent<HookRecorder>();
    Take();
    GameObject::Destroy(p);
    EXPECT_EQ(go->GetComponent<HookRecorder>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(Take(), (Seq{"p.OnDisable"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"p.OnDestroy"}));
}

// An object cannot exist without its Transform, so the request is refused with an error and
// changes nothing.
TEST_F(Destruction, TransformCannotBeDestroyedAlone) {
    GameObject* go = GameObject::Create("A");
    GameObject::Destroy(go->GetTransform());
    EXPECT_TRUE(go->GetTransform()->IsAlive());
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "Cannot destroy the Transform of 'A'"), 1);
}

TEST_F(Destruction, RefsCompareByIdentityAndKeepTheirId) {
    GameObject* a = GameObject::Create("A");
    // Has the same name on purpose: references must tell the two objects apart by identity.
    GameObject* b = GameObject::Create("A");
    Ref<GameObject> ra(a), ra2(a), rb(b);
    Ref<eng::Object> base = ra;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(base == ra);
    EXPECT_NE(a->InstanceId(), b->InstanceId());
    int32_t id = a->InstanceId();
    EXPECT_EQ(eng::Object::FindById(id), a);
    GameObject::Destroy(a);
    EXPECT_TRUE(ra == nullptr);
    // A reference to a destroyed object equals nullptr but not an empty reference, because it
    // still remembers which id it pointed to.
    EXPECT_FALSE(ra == Ref<GameObject>());
    EXPECT_EQ(ra.InstanceId(), id);
    EXPECT_EQ(eng::Object::FindById(id), nullptr);
    h.Step();
    // Ids keep rising and are not handed out again, so an old id cannot lead to a newer object.
    EXPECT_GT(GameObject::Create("C")->InstanceId(), id);
}

TEST_F(Destruction, AddingToADestroyedObjectIsRefused) {
    GameObject* go = GameObject::Create("A");
    GameObject::Destroy(go);
    EXPECT_EQ(go->AddComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "destroyed object 'A'"), 1);
}

TEST_F(Destruction, SceneUnloadSparesPersistentObjects) {
    GameObject* boot = GameObject::Create("Boot");
    GameObject* child = GameObject::Create("Child", boot->GetTransform());
    GameObject::MarkPersistent(child);  // marks its root
    GameObject* plain = GameObject::Create("Plain");
    Ref<GameObject> bootRef(boot), plainRef(plain);
    // With false the persistent objects are spared. The mark was set on the child but went to its
    // root, so Boot survives and Plain does not.
    h.Engine().DestroyAll(false);
    EXPECT_FALSE(bootRef.IsNull());
    EXPECT_TRUE(boot->IsPersistent());
    EXPECT_TRUE(plainRef.IsNull());
}

}  // namespace
}  // namespace enginetest
