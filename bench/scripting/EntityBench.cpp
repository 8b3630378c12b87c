// Entities driven by scripts: a show/hide cycle of pooled LuaEntityLogic entities (four table
// calls each) and of facade LuaEntity entities (two group calls each), and a frame of shown
// entities with "OnUpdate", each against the same number of SafeCalls of an empty table
// function in the same run; then long runs of cycles, which must not grow either heap.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationMeter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/framework/EntityGroup.h"
#include "platform/framework/EntityInstance.h"
#include "platform/framework/EntityModule.h"
#include "platform/framework/Modules.h"
#include "platform/lua/Convert.h"
#include "scripting/Entity.h"
#include "scripting/EntityData.h"
#include "scripting/EntityExtension.h"
#include "scripting/LuaComponent.h"
#include "scripting/LuaEntityLogic.h"
#include "scripting/LuaEntityUserData.h"
#include "bench/scripting/BenchHarness.h"
#include "tests/support/ScriptHarness.h"

namespace {

using GameMain::Runtime::EntityExtension;
using GameMain::Runtime::LuaEntityLogic;
using GameMain::Runtime::LuaEntityUserData;

using benchscripting::kEntities;
using benchscripting::kEntityPath;
const char* kPath = kEntityPath;

struct World {
    testsupport::ScriptHarness& harness = benchscripting::Harness().Script();
    fw::EntityModule* entities = fw::Modules::Get<fw::EntityModule>();
    luab::LuaRef empty;
    luab::LuaRef groupData;

    World() {
        harness.AddScript("Entity/BenchEntity.lua",
                          "local C = {} C.__index = C function C.New() return setmetatable({}, C) end "
                          "function C:OnInit() end function C:OnAddListener() end function C:OnShow() end "
                          "function C:OnRemoveListener() end function C:OnHide() end function C:OnUpdate() end "
                          "return C");
        harness.Run("BenchGroup = {} function BenchGroup.OnShow() end function BenchGroup.OnHide() end "
                    "Empty = {} function Empty.Call() end GroupData = {}");
        empty = harness.State().DoString("return Empty").at(0);
        groupData = harness.State().DoString("return GroupData").at(0);
    }
    std::shared_ptr<LuaEntityUserData> Data() const { return std::make_shared<LuaEntityUserData>("Bench"); }
    void ShowLogics(int first, int count, const char* group, const std::shared_ptr<LuaEntityUserData>& data) {
        for (int id = first; id < first + count; ++id)
            entities->ShowEntity<LuaEntityLogic>(id, kPath, group, 0, data);
    }
    void HideGroup(const char* group) { EntityExtension::HideGroupAllEntity(group); }
    void Step() { harness.Step(); }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

// One cycle: 1,000 shows by showOne(i), a frame for their loads, the group hidden; once to
// warm up (the instances are made then), then once per iteration.
template <typename ShowOne>
void RunCycles(benchmark::State& state, const char* group, ShowOne showOne) {
    World& w = TheWorld();
    auto cycle = [&] {
        for (int i = 0; i < kEntities; ++i) showOne(i);
        w.Step();
        w.HideGroup(group);
    };
    cycle();
    for (auto _ : state) cycle();
    state.counters["entities"] = kEntities;
}

void BM_LogicShowHideCycle(benchmark::State& state) {
    World& w = TheWorld();
    auto data = w.Data();
    RunCycles(state, "Logic", [&](int i) { w.entities->ShowEntity<LuaEntityLogic>(1 + i, kPath, "Logic", 0, data); });
}
BENCHMARK(BM_LogicShowHideCycle)->Unit(benchmark::kMillisecond);

void BM_FacadeShowHideCycle(benchmark::State& state) {
    World& w = TheWorld();
    RunCycles(state, "Bench", [&](int) { EntityExtension::ShowEntity("Bench", 0, "Bench", w.groupData); });
}
BENCHMARK(BM_FacadeShowHideCycle)->Unit(benchmark::kMillisecond);

// The facade's cycle with a logic that calls no script: what the framework's own show, load
// and hide of 1,000 entities cost, the part of both cycles no script call can remove.
struct PlainData final : GameMain::Runtime::EntityData {
    explicit PlainData(int32_t id) : EntityData(id, 0) {}
};
struct PlainEntity final : GameMain::Runtime::Entity {};

void BM_PlainEntityShowHideCycle(benchmark::State& state) {
    World& w = TheWorld();
    eng::ComponentTypes::Register<PlainEntity>("BenchPlainEntity");
    RunCycles(state, "Plain", [&](int) {
        int32_t id = EntityExtension::GenerateSerialId(w.entities);
        w.entities->ShowEntity<PlainEntity>(id, kPath, "Plain", 0,
                                            std::shared_ptr<GameMain::Runtime::EntityData>(std::make_shared<PlainData>(id)));
    });
}
BENCHMARK(BM_PlainEntityShowHideCycle)->Unit(benchmark::kMillisecond);

// The baselines: n SafeCalls of an empty table function per iteration.
void BM_SafeCalls(benchmark::State& state) {
    World& w = TheWorld();
    GameMain::Runtime::LuaComponent& lua = w.harness.Lua();
    const int64_t n = state.range(0);
    for (auto _ : state)
        for (int64_t i = 0; i < n; ++i) lua.SafeCall(w.empty, "Call", 1.0);
}
BENCHMARK(BM_SafeCalls)->Arg(4 * kEntities)->Arg(2 * kEntities)->Arg(kEntities)->Unit(benchmark::kMillisecond);

// What the update frame's calls cost by themselves: a SafeCall of "OnUpdate" with the frame's
// two arguments on each of 1,000 instances of one class, the method found through the class.
void BM_SafeCallsOnInstances(benchmark::State& state) {
    World& w = TheWorld();
    GameMain::Runtime::LuaComponent& lua = w.harness.Lua();
    std::vector<luab::LuaRef> instances;
    for (int i = 0; i < kEntities; ++i)
        instances.push_back(w.harness.State().DoString("return require('Entity/BenchEntity').New()").at(0));
    for (auto _ : state)
        for (const luab::LuaRef& instance : instances) lua.SafeCall(instance, "OnUpdate", 0.016f, 0.016f);
}
BENCHMARK(BM_SafeCallsOnInstances)->Unit(benchmark::kMillisecond);

// One frame with every entity of the group shown and updating; allocations per frame after
// warm-up. The frame's other work (every module, the script host) is in it too.
void BM_UpdateFrame(benchmark::State& state) {
    World& w = TheWorld();
    auto data = w.Data();
    data->OnInitCallBack = luab::Delegate<LuaEntityLogic*>([](LuaEntityLogic* l) { l->EnableUpdate = true; });
    w.ShowLogics(1, kEntities, "Updating", data);
    w.Step();
    w.Step();
    benchsupport::AllocationMeter meter;
    for (auto _ : state) w.Step();
    meter.Report(state);
    w.HideGroup("Updating");
}
BENCHMARK(BM_UpdateFrame)->Unit(benchmark::kMillisecond);

// The same frame with the entities shown but not updating: what the engine's passes over
// their components cost, apart from the table calls.
void BM_ShownFrameWithoutUpdate(benchmark::State& state) {
    World& w = TheWorld();
    w.ShowLogics(1, kEntities, "Updating", w.Data());
    w.Step();
    for (fw::EntityInstance* e : w.entities->GetAllLoadedEntities())
        static_cast<LuaEntityLogic*>(e->Logic())->EnableUpdate = false;
    w.Step();
    for (auto _ : state) w.Step();
    w.HideGroup("Updating");
}
BENCHMARK(BM_ShownFrameWithoutUpdate)->Unit(benchmark::kMillisecond);

// 10,000 cycles of 100 entities after warm-up: heap growth (C++ and Lua after a full
// collection), references held and instances made beyond the first cycle.
void BM_CycleGrowth(benchmark::State& state) {
    World& w = TheWorld();
    auto data = w.Data();
    luab::LuaState& lua = w.harness.State();
    auto luaBytes = [&] {
        lua.FullGc();
        lua.ProcessReleaseQueue();
        return static_cast<double>(lua_gc(lua.L(), LUA_GCCOUNT, 0)) * 1024 + lua_gc(lua.L(), LUA_GCCOUNTB, 0);
    };
    auto cycle = [&] {
        w.ShowLogics(1, 100, "Logic", data);
        w.Step();
        w.HideGroup("Logic");
    };
    for (int i = 0; i < 100; ++i) cycle();
    fw::EntityGroup* group = w.entities->GetEntityGroup("Logic");
    for (auto _ : state) {
        int spares = group->Pool().Count(std::string(kPath) + " (LuaEntityLogic)");
        int refs = (luaBytes(), lua.LiveRefCount());
        double luaBefore = luaBytes();
        size_t before = mallinfo2().uordblks;
        for (int i = 0; i < 10000; ++i) cycle();
        size_t after = mallinfo2().uordblks;
        state.counters["heap_growth_bytes"] = static_cast<double>(after) - static_cast<double>(before);
        state.counters["lua_growth_bytes"] = luaBytes() - luaBefore;
        state.counters["refs_growth"] = lua.LiveRefCount() - refs;
        state.counters["spares_growth"] = group->Pool().Count(std::string(kPath) + " (LuaEntityLogic)") - spares;
    }
}
BENCHMARK(BM_CycleGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
