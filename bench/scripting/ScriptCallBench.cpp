// Call cost between the host and scripts: SafeCall against hand-written lua_pcalls of the
// same function (from a held reference, and looked up by name as SafeCall does), a property get and a method call on a bound object, and pushing an engine
// object the state already knows.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/lua/Convert.h"
#include "scripting/LuaComponent.h"
#include "bench/scripting/BenchHarness.h"

namespace {

struct World {
    testsupport::ScriptHarness& harness = benchscripting::Harness().Script();
    luab::LuaRef form;
    int functionRef = LUA_NOREF;
    eng::GameObject* object = nullptr;

    World() {
        harness.Run("Form = {count = 0} function Form.OnUpdate(x) Form.count = Form.count + x end");
        form = harness.State().DoString("return Form").at(0);
        lua_State* L = harness.L();
        lua_getglobal(L, "Form");
        lua_getfield(L, -1, "OnUpdate");
        functionRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        object = eng::GameObject::Create("Bench");
    }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

void BM_RawPcall(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, w.functionRef);
        lua_pushnumber(L, 1.0);
        if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
    }
}
BENCHMARK(BM_RawPcall);

// The least a hand-written protected call of a table's field does.
void BM_RawPcallField(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    for (auto _ : state) {
        w.form.Push(L);
        lua_getfield(L, -1, "OnUpdate");
        lua_pushnumber(L, 1.0);
        if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
        lua_pop(L, 1);
    }
}
BENCHMARK(BM_RawPcallField);

void BM_SafeCall(benchmark::State& state) {
    World& w = TheWorld();
    GameMain::Runtime::LuaComponent& lua = w.harness.Lua();
    for (auto _ : state) lua.SafeCall(w.form, "OnUpdate", 1.0);
}
BENCHMARK(BM_SafeCall);

// Runs `body` 1000 times in a script loop per iteration; per_op is the time of one.
void ScriptLoop(benchmark::State& state, const char* body) {
    World& w = TheWorld();
    constexpr int kOps = 1000;
    luab::LuaFunction loop(w.harness.State().DoString(std::string("return function(o, n) local x for i = 1, n do ") +
                                                      body + " end return x end")
                               .at(0));
    for (auto _ : state) loop.Call(w.object, kOps);
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(kOps), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
}

void BM_EmptyScriptLoop(benchmark::State& state) { ScriptLoop(state, "x = o"); }
BENCHMARK(BM_EmptyScriptLoop);

void BM_PropertyGet(benchmark::State& state) { ScriptLoop(state, "x = o.layer"); }
BENCHMARK(BM_PropertyGet);

void BM_PropertySet(benchmark::State& state) { ScriptLoop(state, "o.layer = 3"); }
BENCHMARK(BM_PropertySet);

// `name` is a getter of the base class Object.
void BM_InheritedPropertyGet(benchmark::State& state) { ScriptLoop(state, "x = o.name"); }
BENCHMARK(BM_InheritedPropertyGet);

void BM_InheritedMethodCall(benchmark::State& state) { ScriptLoop(state, "x = o:GetInstanceID()"); }
BENCHMARK(BM_InheritedMethodCall);

void BM_MethodCall(benchmark::State& state) { ScriptLoop(state, "x = o:SetActive(true)"); }
BENCHMARK(BM_MethodCall);

void BM_PushKnownObject(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    luab::Push(L, w.object);  // first push makes the userdata
    lua_pop(L, 1);
    lua_gc(L, LUA_GCSTOP, 0);
    int64_t before = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    int64_t pushes = 0;
    for (auto _ : state) {
        luab::Push(L, w.object);
        lua_pop(L, 1);
        ++pushes;
    }
    int64_t after = lua_gc(L, LUA_GCCOUNT, 0) * 1024 + lua_gc(L, LUA_GCCOUNTB, 0);
    lua_gc(L, LUA_GCRESTART, 0);
    state.counters["bytes_per_push"] = static_cast<double>(after - before) / static_cast<double>(pushes ? pushes : 1);
}
BENCHMARK(BM_PushKnownObject);

}  // namespace
