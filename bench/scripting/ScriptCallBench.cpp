// Call cost between the host and scripts, each beside the baseline it is held to:
// - SafeCall against hand-written lua_pcalls of the same function (from a held reference,
//   and looked up by name as SafeCall does);
// - a bound property get and set and a bound method call against plain lua_CFunctions that
//   do the same work on the same userdata (check it is a live object of its class, then
//   read, write or call);
// - pushing an engine object the state already knows.
// Each reports the allocations per call (allocs_per_op: C++ heap; lua_bytes_per_op: the
// script heap, with the collector paused).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationMeter.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/Convert.h"
#include "platform/lua/ObjectBox.h"
#include "scripting/LuaComponent.h"
#include "bench/scripting/BenchHarness.h"

namespace {

const luab::ClassInfo* g_GameObjectClass = nullptr;

// Self of a plain function: a live box of the GameObject class.
eng::GameObject& PlainSelf(lua_State* L) {
    luab::ObjectBox* box = luab::ObjectBox::At(L, 1);
    if (!box || box->cls != g_GameObjectClass || box->IsDestroyed()) luaL_argerror(L, 1, "GameObject expected");
    return *static_cast<eng::GameObject*>(box->ptr);
}

int PlainGetLayer(lua_State* L) {
    lua_pushnumber(L, PlainSelf(L).Layer());
    return 1;
}

int PlainSetLayer(lua_State* L) {
    eng::GameObject& self = PlainSelf(L);
    self.SetLayer(static_cast<int>(luaL_checknumber(L, 2)));
    return 0;
}

int PlainSetActive(lua_State* L) {
    eng::GameObject& self = PlainSelf(L);
    luaL_checktype(L, 2, LUA_TBOOLEAN);
    self.SetActive(lua_toboolean(L, 2) != 0);
    return 0;
}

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
        g_GameObjectClass = harness.State().Classes().Find(typeid(eng::GameObject));
        lua_register(L, "PlainGetLayer", PlainGetLayer);
        lua_register(L, "PlainSetLayer", PlainSetLayer);
        lua_register(L, "PlainSetActive", PlainSetActive);
    }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

// Counts what the timed loop allocates, per call (`callsPerIteration` calls an iteration).
class CallMeter {
public:
    explicit CallMeter(lua_State* L) : m_L(L) {
        lua_gc(m_L, LUA_GCSTOP, 0);
        m_LuaBytes = LuaBytes();
        m_Cpp.Restart();
    }
    void Report(benchmark::State& state, int callsPerIteration) {
        benchsupport::Allocations cpp = m_Cpp.Since();
        double calls = static_cast<double>(state.iterations()) * callsPerIteration;
        state.counters["allocs_per_op"] = static_cast<double>(cpp.count) / calls;
        state.counters["lua_bytes_per_op"] = static_cast<double>(LuaBytes() - m_LuaBytes) / calls;
        lua_gc(m_L, LUA_GCRESTART, 0);
    }

private:
    int64_t LuaBytes() const { return int64_t{lua_gc(m_L, LUA_GCCOUNT, 0)} * 1024 + lua_gc(m_L, LUA_GCCOUNTB, 0); }
    lua_State* m_L;
    int64_t m_LuaBytes = 0;
    benchsupport::AllocationMeter m_Cpp;
};

void BM_RawPcall(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    CallMeter meter(L);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, w.functionRef);
        lua_pushnumber(L, 1.0);
        if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
    }
    meter.Report(state, 1);
}
BENCHMARK(BM_RawPcall);

// The least a hand-written protected call of a table's field by name does: SafeCall's baseline.
void BM_RawPcallField(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    CallMeter meter(L);
    for (auto _ : state) {
        w.form.Push(L);
        lua_getfield(L, -1, "OnUpdate");
        lua_pushnumber(L, 1.0);
        if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
        lua_pop(L, 1);
    }
    meter.Report(state, 1);
}
BENCHMARK(BM_RawPcallField);

void BM_SafeCall(benchmark::State& state) {
    World& w = TheWorld();
    GameMain::Runtime::LuaComponent& lua = w.harness.Lua();
    CallMeter meter(w.harness.L());
    for (auto _ : state) lua.SafeCall(w.form, "OnUpdate", 1.0);
    meter.Report(state, 1);
}
BENCHMARK(BM_SafeCall);

// Runs `body` 1000 times in a script loop per iteration, `o` being the object; per_op is the
// time of one, loop included.
void ScriptLoop(benchmark::State& state, const char* body) {
    World& w = TheWorld();
    constexpr int kOps = 1000;
    luab::LuaFunction loop(w.harness.State()
                               .DoString(std::string("local PlainGetLayer, PlainSetLayer, PlainSetActive = "
                                                     "PlainGetLayer, PlainSetLayer, PlainSetActive "
                                                     "return function(o, n) local x for i = 1, n do ") +
                                         body + " end end")
                               .at(0));
    CallMeter meter(w.harness.L());
    for (auto _ : state) loop.Call(w.object, kOps);
    meter.Report(state, kOps);
    state.counters["per_op"] = benchmark::Counter(static_cast<double>(kOps), benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
}

void BM_EmptyScriptLoop(benchmark::State& state) { ScriptLoop(state, "x = o"); }
BENCHMARK(BM_EmptyScriptLoop);

void BM_PlainGet(benchmark::State& state) { ScriptLoop(state, "x = PlainGetLayer(o)"); }
BENCHMARK(BM_PlainGet);

void BM_PropertyGet(benchmark::State& state) { ScriptLoop(state, "x = o.layer"); }
BENCHMARK(BM_PropertyGet);

void BM_PlainSet(benchmark::State& state) { ScriptLoop(state, "PlainSetLayer(o, 3)"); }
BENCHMARK(BM_PlainSet);

void BM_PropertySet(benchmark::State& state) { ScriptLoop(state, "o.layer = 3"); }
BENCHMARK(BM_PropertySet);

// `name` is a getter of the base class Object.
void BM_InheritedPropertyGet(benchmark::State& state) { ScriptLoop(state, "x = o.name"); }
BENCHMARK(BM_InheritedPropertyGet);

void BM_PlainMethodCall(benchmark::State& state) { ScriptLoop(state, "x = PlainSetActive(o, true)"); }
BENCHMARK(BM_PlainMethodCall);

void BM_MethodCall(benchmark::State& state) { ScriptLoop(state, "x = o:SetActive(true)"); }
BENCHMARK(BM_MethodCall);

void BM_InheritedMethodCall(benchmark::State& state) { ScriptLoop(state, "x = o:GetInstanceID()"); }
BENCHMARK(BM_InheritedMethodCall);

void BM_PushKnownObject(benchmark::State& state) {
    World& w = TheWorld();
    lua_State* L = w.harness.L();
    luab::Push(L, w.object);  // first push makes the userdata
    lua_pop(L, 1);
    CallMeter meter(L);
    for (auto _ : state) {
        luab::Push(L, w.object);
        lua_pop(L, 1);
    }
    meter.Report(state, 1);
}
BENCHMARK(BM_PushKnownObject);

}  // namespace
