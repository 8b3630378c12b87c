// Drawing a generated 11 x 11 map handed over as a script list: the first drawing, and
// redraws of the same list against reading the list alone; heap and live objects after many
// redraws.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "hexmap/RandomMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaState.h"
#include "scripting/bind/LuaDrawList.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/hexmap/MapSceneFixture.h"

using namespace GameMain::Runtime;

namespace {

eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.contentRoot = "/tmp";
    config.persistentRoot = "/tmp";
    return config;
}

// A map generated with the standard configuration, its cells as a script list (the global
// "cells"), and the birth cell for the token.
struct DrawFixture {
    eng::Engine engine{Config()};
    luab::LuaState lua;
    hexmap_test::MapScene scene;
    base::Vector2 birth;

    DrawFixture() {
        lua.OpenLibs();
        RandomMapConfig config = hexmap_test::StandardConfig();
        auto map = scene.map->CreateMap(&config, 7);
        birth = map->TreeRoot;
        lua_State* L = lua.L();
        lua_createtable(L, static_cast<int>(map->GridDic.size()), 0);
        int i = 0;
        for (const auto& [key, g] : map->GridDic) {
            lua_createtable(L, 0, 5);
            auto set = [&](const char* name, double v) {
                lua_pushnumber(L, v);
                lua_setfield(L, -2, name);
            };
            set("posx", key.x);
            set("posy", key.y);
            set("gridType", g->drawType);
            set("showFog", g->showFog);
            set("sprite", g->sprite);
            lua_rawseti(L, -2, ++i);
        }
        lua_setglobal(L, "cells");
    }
    void Draw() {
        lua_State* L = lua.L();
        lua_getglobal(L, "cells");
        scene.map->DrawMap(birth, LuaDrawList(L, -1));
        lua_pop(L, 1);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_DrawMapFirst(benchmark::State& state) {
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<DrawFixture>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        f->Draw();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["median_us"] = Median(micros);
}
BENCHMARK(BM_DrawMapFirst)->Iterations(30)->Unit(benchmark::kMicrosecond);

// Redraws of the same list; then, after 10 and after 1,000 more, the heap in use and the
// live objects, whose growth must be 0.
void BM_DrawMapRedraw(benchmark::State& state) {
    DrawFixture f;
    f.Draw();
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        f.Draw();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = Median(micros);
    for (int i = 0; i < 10; ++i) f.Draw();
    f.engine.Step(1.0 / 60.0);
    const size_t heap = mallinfo2().uordblks;
    const size_t objects = eng::Object::LiveCount();
    for (int i = 0; i < 1000; ++i) f.Draw();
    f.engine.Step(1.0 / 60.0);
    state.counters["heap_growth_bytes"] = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heap);
    state.counters["object_growth"] = static_cast<double>(eng::Object::LiveCount()) - static_cast<double>(objects);
}
BENCHMARK(BM_DrawMapRedraw)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The baseline: the same list's five fields per element, read through the adapter alone.
void BM_ReadDrawList(benchmark::State& state) {
    DrawFixture f;
    lua_State* L = f.lua.L();
    std::vector<double> micros;
    RandomMapDrawList::Cell cell;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        lua_getglobal(L, "cells");
        LuaDrawList list(L, -1);
        for (int i = 0, n = list.Count(); i < n; ++i) {
            list.Read(i, cell);
            benchmark::DoNotOptimize(cell);
        }
        lua_pop(L, 1);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = Median(micros);
}
BENCHMARK(BM_ReadDrawList)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
