/*
 * Checks how the two singleton bases create, adopt, keep and give up their instance. Pool and
 * Registry count their Init and Dispose calls, and the tests compare those counts after Instance,
 * DestroySelf and Release. MonoSingleton lives on an engine object, so its tests need the engine
 * harness and the registered component type, and destruction is followed by a frame before a new
 * instance is asked for.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "shell/MonoSingleton.h"
#include "shell/Singleton.h"
#include "tests/support/EngineHarness.h"

namespace {

using GameMain::Runtime::MonoSingleton;
using GameMain::Runtime::Singleton;

class Pool final : public MonoSingleton<Pool> {
public:
    int inits = 0;
    int disposes = 0;

protected:
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};

class Registry final : public Singleton<Registry> {
public:
    int inits = 0;
    int disposes = 0;
    void Init() override { ++inits; }
    void Dispose() override { ++disposes; }
};

class MonoSingletonTest : public ::testing::Test {
protected:
    // The registered name is also the name of the object that Instance creates. The harness is a
    // member, so it is already constructed when this body runs.
    MonoSingletonTest() { eng::ComponentTypes::Register<Pool>("PoolService"); }
    testsupport::EngineHarness h;
};

TEST_F(MonoSingletonTest, AnExistingComponentIsAdoptedWhereItIs) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    Pool* placed = holder->AddComponent<Pool>();
    // The component already in the scene is taken over: it is neither moved under a parent nor
    // joined by a new "Boot" object.
    EXPECT_EQ(Pool::Instance(), placed);
    EXPECT_EQ(holder->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Boot"), nullptr);
    // AddComponent and Instance together initialise it once.
    EXPECT_EQ(placed->inits, 1);
}

TEST_F(MonoSingletonTest, AMadeInstanceGoesUnderBootWhichIsReused) {
    eng::GameObject* boot = eng::GameObject::Create("Boot");
    Pool* made = Pool::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->Name(), "PoolService");
    EXPECT_EQ(made->GetGameObject()->GetTransform()->Parent(), boot->GetTransform());
    EXPECT_TRUE(made->GetGameObject()->IsPersistent());
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(Pool::Instance(), made);
    // The second call of Instance returned the same component and created no further child.
    EXPECT_EQ(boot->GetTransform()->ChildCount(), 1);
}

// A duplicate keeps its own object and is initialised; destroying it leaves the kept one kept.
TEST_F(MonoSingletonTest, ADuplicateNeverReplacesTheKeptOneAndDestroySelfEndsOnlyItself) {
    Pool* kept = Pool::Instance();
    Pool* duplicate = eng::GameObject::Create("Other")->AddComponent<Pool>();
    // Init runs for the duplicate on being added, without Instance being asked for it.
    EXPECT_EQ(duplicate->inits, 1);
    EXPECT_EQ(Pool::Instance(), kept);
    duplicate->DestroySelf();
    EXPECT_EQ(duplicate->disposes, 1);
    EXPECT_EQ(Pool::Instance(), kept);
    // Saved now, since `kept` must not be read once the object has been destroyed.
    int keptId = kept->InstanceId();
    kept->DestroySelf();
    EXPECT_EQ(kept->disposes, 1);
    h.Step();
    Pool* fresh = Pool::Instance();
    ASSERT_NE(fresh, nullptr);
    // Compares ids rather than pointers, because a new object may be given the address of the old
    // one.
    EXPECT_NE(fresh->InstanceId(), keptId);
    EXPECT_EQ(fresh->inits, 1);
}

TEST(SingletonTest, ReleaseForgetsWithoutDisposingAndTheNextInstanceIsNew) {
    testsupport::EngineHarness h;
    // Holding this pointer keeps the first object alive after Release, so its address cannot be
    // reused and its counter can still be read.
    std::shared_ptr<Registry> first = Registry::instance();
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(Registry::instance(), first);
    Registry::Release();
    std::shared_ptr<Registry> second = Registry::instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->inits, 1);
    EXPECT_EQ(first->disposes, 0);
}

}  // namespace
