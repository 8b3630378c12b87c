/*
 * Pushes engine components, shared_ptr objects and an ordered map into Lua and checks their
 * identity, lifetime, chosen class and behaviour after destruction. The fixture constructor
 * registers the classes; a test then puts C++ values into globals with SetGlobal, runs chunks
 * through Eval or ErrorOf, and compares the outcome with the C++ object. Components can be
 * destroyed while scripts still refer to them, whereas a shared_ptr's userdata is itself an owner.
 */
#include <gtest/gtest.h>

#include "platform/base/OrderedMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/OrderedDict.h"
#include "platform/lua/Registrar.h"
#include "tests/platform/lua/LuaFixture.h"
#include "tests/support/EngineHarness.h"

namespace {

class Health : public eng::Component {
public:
    int hp = 10;
    int Hit(int damage) { return hp -= damage; }
};
class BossHealth : public Health {
public:
    std::string Title() const { return "boss"; }
};
// Never registered: pushed as its nearest registered base.
class RaidBossHealth : public BossHealth {};
class LazyPart : public eng::Component {};

struct Grid {
    int cost = 1;
};

class ObjectTest : public LuaFixture {
protected:
    ObjectTest() {
        luab::Registrar r(state);
        r.BeginModule("Engine");
        // Registered ahead of its base Health, so inherited members such as Hit must be linked
        // once Health appears below.
        r.BeginClass<BossHealth, Health>("BossHealth").Method("Title", &BossHealth::Title).EndClass();
        r.BeginClass<Health, eng::Component>("Health")
            .Method("Hit", &Health::Hit)
            .Field("hp", &Health::hp)
            .EndClass();
        r.EndModule();
        r.BeginClass<Grid>("Grid").Constructor<>().Field("cost", &Grid::cost).EndClass();
        // Stores the callback without running it; lazyRuns counts the later runs. The dotted name
        // supplies the module, as the callback opens none.
        r.AddPreload("Engine.LazyPart", typeid(LazyPart), [this](luab::Registrar& lr) {
            ++lazyRuns;
            lr.BeginClass<LazyPart, eng::Component>("LazyPart").EndClass();
        });
    }
    // Sets a global to the pushed value.
    template <typename T>
    void SetGlobal(const char* name, const T& value) {
        luab::Push(state.L(), value);
        lua_setglobal(state.L(), name);
    }

    testsupport::EngineHarness engine;
    int lazyRuns = 0;
};

TEST_F(ObjectTest, OneUserdataPerObjectComparedByIdentity) {
    eng::GameObject* go = eng::GameObject::Create("hero");
    Health* h = go->AddComponent<Health>();
    Health* other = eng::GameObject::Create("other")->AddComponent<Health>();
    SetGlobal("a", h);
    SetGlobal("b", eng::Ref<Health>(h));
    SetGlobal("c", other);
    EXPECT_TRUE(Eval<bool>("return rawequal(a, b) and a == b and a ~= c"));
    // Script and C++ share one object: hp becomes 7, Hit(2) makes it 5, and h->hp reads the same
    // 5.
    EXPECT_EQ(Eval<int>("a.hp = 7 return a:Hit(2)"), 5);
    EXPECT_EQ(h->hp, 5);
    EXPECT_EQ(Eval<std::string>("return tostring(a)"), "hero (Engine.Health)");
    // Health was registered without a Constructor, so scripts get no New.
    EXPECT_TRUE(Eval<bool>("return Engine.Health.New == nil"));
}

// An object is one userdata while it lives, even through a collection that found no script
// holding it; once it is destroyed, its userdata can go.
TEST_F(ObjectTest, AnEngineObjectKeepsItsUserdataUntilDestroyed) {
    Health* h = eng::GameObject::Create("kept")->AddComponent<Health>();
    SetGlobal("h", h);
    // The weak-valued table observes the userdata without keeping it alive. With h cleared,
    // surviving the collection depends on the binding's own hold.
    state.DoString("seen = setmetatable({}, {__mode = 'v'}) seen[1] = h h = nil");
    state.FullGc();
    SetGlobal("h", h);
    EXPECT_TRUE(Eval<bool>("return rawequal(seen[1], h)"));
    state.DoString("h = nil");
    eng::GameObject::Destroy(h->GetGameObject());
    // Collected before engine.Step(), so the release must not wait for the next engine step.
    state.FullGc();
    EXPECT_TRUE(Eval<bool>("return seen[1] == nil"));
    engine.Step();
}

TEST_F(ObjectTest, PushedAsTheMostDerivedRegisteredClass) {
    BossHealth* boss = eng::GameObject::Create("boss")->AddComponent<BossHealth>();
    RaidBossHealth* raid = eng::GameObject::Create("raid")->AddComponent<RaidBossHealth>();
    // The static type is hidden on purpose: Title is reachable only if the push looks at the
    // dynamic type. Hit(1) takes hp from 10 to 9, giving "boss9".
    Health* asBase = boss;
    SetGlobal("boss", asBase);
    SetGlobal("raid", static_cast<Health*>(raid));
    EXPECT_EQ(Eval<std::string>("return boss:Title() .. boss:Hit(1)"), "boss9");
    EXPECT_EQ(Eval<std::string>("return raid:Title() .. tostring(raid)"), "bossraid (Engine.BossHealth)");
    luab::Push(state.L(), static_cast<Health*>(raid));
    // Reading back as BossHealth* must give the original address, although the push went through
    // Health*.
    EXPECT_EQ(luab::Check<BossHealth*>(state.L(), -1), raid);
    lua_pop(state.L(), 1);
}

TEST_F(ObjectTest, DestroyedObjectsNeverCrash) {
    Health* h = eng::GameObject::Create("doomed")->AddComponent<Health>();
    SetGlobal("h", h);
    state.DoString("same = h");
    eng::GameObject::Destroy(h->GetGameObject());
    // Checked before engine.Step(): the userdata turns null at Destroy, yet stays equal to itself.
    EXPECT_TRUE(Eval<bool>("return IsNull(h) and h == same and tostring(h) == 'null'"));
    // Field access names the member in its error; a method call, where the object is an argument,
    // reports a general use.
    EXPECT_NE(ErrorOf("return h.hp").find("attempt to access 'hp' of a destroyed Engine.Health"), std::string::npos);
    EXPECT_NE(ErrorOf("h.hp = 1").find("destroyed"), std::string::npos);
    EXPECT_NE(ErrorOf("Engine.Health.Hit(h, 1)").find("attempt to use a destroyed Engine.Health"), std::string::npos);
    // Pushed again from C++ it is nil; passed to C++ it reads as null.
    SetGlobal("again", eng::Ref<Health>(h));
    EXPECT_TRUE(Eval<bool>("return again == nil"));
    // The LuaRef carries the existing userdata, unlike the line above, which pushes the C++
    // pointer afresh and gets nil.
    luab::Push(state.L(), luab::LuaRef(state.DoString("return h").at(0)));
    EXPECT_EQ(luab::Check<Health*>(state.L(), -1), nullptr);
    lua_pop(state.L(), 1);
    engine.Step();
}

TEST_F(ObjectTest, LazyRegistrationOnFirstPush) {
    LazyPart* part = eng::GameObject::Create("lazy")->AddComponent<LazyPart>();
    EXPECT_TRUE(Eval<bool>("return Engine.LazyPart == nil"));
    SetGlobal("p", part);
    // Reading Engine.LazyPart above gave nil and registered nothing; the push ran the callback.
    EXPECT_EQ(lazyRuns, 1);
    EXPECT_EQ(Eval<std::string>("return tostring(p)"), "lazy (Engine.LazyPart)");
    EXPECT_TRUE(Eval<bool>("return require('Engine.LazyPart') == Engine.LazyPart"));
    EXPECT_EQ(lazyRuns, 1);
}

TEST_F(ObjectTest, PlainObjectsLiveUntilCollected) {
    auto grid = std::make_shared<Grid>();
    std::weak_ptr<Grid> watch = grid;
    SetGlobal("g", grid);
    // The userdata is now the last owner, so watch expires once g is cleared and collected.
    grid.reset();
    EXPECT_EQ(Eval<int>("g.cost = 4 return g.cost"), 4);
    EXPECT_FALSE(watch.expired());
    state.DoString("g = nil");
    state.FullGc();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Eval<int>("return Grid.New().cost"), 1);
}

TEST_F(ObjectTest, OrderedDictIsLiveInInsertionOrderWithVectorKeys) {
    auto map = std::make_shared<base::OrderedMap<base::Vector2, int>>();
    map->insert({2, 1}, 21);
    map->insert({0, 0}, 0);
    SetGlobal("d", map);
    // Inserted after the push, yet the script sees it: the dictionary refers to the map and is no
    // snapshot.
    map->insert({1, 5}, 15);
    EXPECT_EQ(Eval<std::string>("local s = {} for k, v in d:Pairs() do s[#s + 1] = k.x .. ',' .. k.y .. '=' .. v end "
                                "return table.concat(s, ' ') .. ' #' .. d.count"),
              "2,1=21 0,0=0 1,5=15 #3");
    // Fresh Vector2 keys match by value. Keys() counts from 1: its first key is (2, 1), so x is 2.
    EXPECT_TRUE(Eval<bool>("return d:Get(Vector2.New(1, 5)) == 15 and d:Get(Vector2.New(9, 9)) == nil "
                           "and d:ContainsKey(Vector2.New(0, 0)) and d:Keys()[1].x == 2"));
    EXPECT_NE(ErrorOf("d:Pairs(1)").find("no overload of 'OrderedDict.Pairs' takes (OrderedDict, number)"),
              std::string::npos);
}

}  // namespace
