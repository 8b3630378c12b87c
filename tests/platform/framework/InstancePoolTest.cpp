#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/framework/InstancePool.h"
#include "platform/framework/Log.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

namespace frameworktest {
namespace {

using eng::GameObject;
using eng::Ref;
using fw::InstancePool;

constexpr const char* kForm = "Assets/UI/Form.prefab";
constexpr const char* kOther = "Assets/UI/Other.prefab";

class InstancePoolTest : public ::testing::Test {
protected:
    testsupport::EngineHarness h;
    testsupport::LogCapture logs{fw::Log::Channel()};
    std::vector<std::string> recycled;  // "<name>:<active while recycled>"
    InstancePool pool{[this](GameObject& go) {
        recycled.push_back(go.Name() + ":" + (go.ActiveSelf() ? "active" : "inactive"));
    }, 2, 60};

    Ref<GameObject> Make(const std::string& name) { return Ref<GameObject>(GameObject::Create(name)); }
    // One frame of `seconds` of real time.
    void Pass(double seconds) { h.Step(1, seconds); }
};

TEST_F(InstancePoolTest, KeepsTheCapacityPerAssetAndHandsBackTheLatestFirst) {
    Ref<GameObject> a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    pool.GiveBack(kForm, a.Get());
    pool.GiveBack(kForm, b.Get());
    pool.GiveBack(kOther, d.Get());
    EXPECT_FALSE(b->ActiveSelf());
    pool.GiveBack(kForm, c.Get());  // past the capacity: the oldest goes
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(pool.Count(kForm), 2);
    EXPECT_EQ(pool.Count(kOther), 1);
    EXPECT_EQ(recycled, (std::vector<std::string>{"a:active", "b:active", "d:active", "c:active"}));

    EXPECT_EQ(pool.Take(kForm), c.Get());
    EXPECT_FALSE(c->ActiveSelf());  // the taker shows it
    EXPECT_EQ(pool.Take(kForm), b.Get());
    EXPECT_EQ(pool.Take(kForm), nullptr);
    EXPECT_EQ(pool.Take("Assets/UI/Unknown.prefab"), nullptr);

    // Destroyed while waiting: it drops out.
    GameObject::Destroy(d.Get());
    EXPECT_EQ(pool.Count(kOther), 0);
    EXPECT_EQ(pool.Take(kOther), nullptr);

    // Lowering the capacity trims at once; zero keeps nothing.
    pool.GiveBack(kForm, b.Get());
    pool.GiveBack(kForm, c.Get());
    pool.SetCapacity(1);
    EXPECT_TRUE(b.IsNull());
    EXPECT_EQ(pool.Count(kForm), 1);
    pool.SetCapacity(0);
    EXPECT_TRUE(c.IsNull());
    Ref<GameObject> e = Make("e");
    pool.GiveBack(kForm, e.Get());
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(recycled.back(), "e:active");
}

TEST_F(InstancePoolTest, SparesExpireAfterTheirTimeInRealSeconds) {
    Ref<GameObject> a = Make("a"), b = Make("b"), c = Make("c");
    Pass(1);
    pool.GiveBack(kForm, a.Get());
    Pass(30);
    pool.GiveBack(kForm, b.Get());
    pool.GiveBack(kOther, c.Get());
    Pass(29.5);
    pool.Tick();  // a has waited 59.5 s
    EXPECT_FALSE(a.IsNull());
    Pass(0.5);
    pool.Tick();  // 60 s
    EXPECT_TRUE(a.IsNull());
    EXPECT_FALSE(b.IsNull());
    EXPECT_EQ(pool.Count(kForm), 1);

    // Taking and giving back starts the wait again.
    Pass(20);
    EXPECT_EQ(pool.Take(kForm), b.Get());
    pool.GiveBack(kForm, b.Get());
    Pass(50);
    pool.Tick();
    EXPECT_FALSE(b.IsNull());
    EXPECT_TRUE(c.IsNull());  // given back beside b the first time, 100 s ago

    // Game time plays no part.
    eng::Time::SetScale(0);
    Pass(10);
    pool.Tick();
    EXPECT_TRUE(b.IsNull());
    eng::Time::SetScale(1);

    Ref<GameObject> d = Make("d"), e = Make("e");
    pool.GiveBack(kForm, d.Get());
    pool.GiveBack(kOther, e.Get());
    pool.DestroyAll();
    EXPECT_TRUE(d.IsNull());
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(pool.Count(kForm) + pool.Count(kOther), 0);
}

TEST_F(InstancePoolTest, RefusesBadGiveBacksAndDropsWhatFailsToRecycle) {
    Ref<GameObject> a = Make("a");
    pool.GiveBack(kForm, nullptr);
    pool.GiveBack(kForm, a.Get());
    pool.GiveBack(kOther, a.Get());  // already waiting
    EXPECT_EQ(pool.Count(kForm), 1);
    EXPECT_EQ(pool.Count(kOther), 0);
    EXPECT_EQ(recycled.size(), 1u);
    EXPECT_EQ(logs.Count("is null or destroyed"), 1);
    EXPECT_EQ(logs.Count("is already waiting"), 1);

    pool.SetCapacity(-1);
    pool.SetExpireSeconds(-2);
    EXPECT_EQ(pool.Capacity(), 2);
    EXPECT_EQ(pool.ExpireSeconds(), 60);
    EXPECT_EQ(logs.Count("refused"), 2);

    InstancePool failing([](GameObject&) { throw std::runtime_error("recycle broke"); });
    Ref<GameObject> b = Make("b");
    h.ExpectEngineErrors(1);
    failing.GiveBack(kForm, b.Get());
    EXPECT_TRUE(b.IsNull());
    EXPECT_EQ(failing.Count(kForm), 0);
}

}  // namespace
}  // namespace frameworktest
