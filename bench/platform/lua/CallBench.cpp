/*
 * Times one protected call of a Lua table's function, first through PCallMethod and then through
 * the raw Lua API, on identical fixtures.
 */
#include <benchmark/benchmark.h>

#include "platform/base/LogChannel.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/PCallMethod.h"

namespace {

// A table with a one-argument method, as LuaComponent.SafeCall calls it.
struct Fixture {
    base::LogChannel log{"bench"};
    luab::LuaState state{log};
    // Declared after state, so it is destroyed first, while the Lua state still exists.
    luab::LuaRef table;

    Fixture() {
        state.OpenLibs();
        // Defined with a dot, so the single argument 1.0 arrives as x, not as self.
        auto results = state.DoString("local t = {n = 0} function t.OnUpdate(x) t.n = t.n + x end return t");
        table = results.at(0);
    }
};

void BM_PCallMethod(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) {
        luab::CallResult r = luab::PCallMethod(f.state, f.table, "OnUpdate", 1.0);
        benchmark::DoNotOptimize(r.ok);
    }
}
BENCHMARK(BM_PCallMethod);

// The same call written by hand against the raw API.
void BM_RawPCall(benchmark::State& st) {
    Fixture f;
    lua_State* L = f.state.L();
    f.table.Push(L);
    int tableIndex = lua_gettop(L);
    for (auto _ : st) {
        lua_getfield(L, tableIndex, "OnUpdate");
        lua_pushnumber(L, 1.0);
        // Asking for zero results leaves the stack level after a successful call, so tableIndex
        // stays valid.
        int rc = lua_pcall(L, 1, 0, 0);
        benchmark::DoNotOptimize(rc);
    }
    lua_settop(L, 0);
}
BENCHMARK(BM_RawPCall);

}  // namespace
