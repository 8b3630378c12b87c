// ResExtension.LoadSprite (callback form): 100 requests completing in the next frame, each of
// its own PNG, uncached (unloaded between rounds) and cached (one reference held), against a
// plain read and header parse of the same 100 files. Per-load times are the benchmark's time
// divided by 100 (items/s). "liveRefsDelta" is the change of live script references over the
// rounds: 0 means every callback was released.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/assets/Texture.h"
#include "tests/support/ScriptHarness.h"

namespace {

constexpr int kLoads = 100;

struct World {
    testsupport::ScriptHarness harness;
    std::vector<std::string> files;

    World() {
        for (int i = 0; i < kLoads; ++i)
            files.push_back(harness.Framework().Content().AddPng(
                "Assets/GameMain/UI/UISprites/Bench/S" + std::to_string(i) + ".png", 64, 64));
        harness.Run(
            "R = GameMain.Runtime.ResExtension got = {} "
            "function OnSprite(s) got[#got + 1] = s end "
            "function LoadAll() for i = 0, 99 do R.LoadSprite('S' .. i, 'Bench', OnSprite) end end "
            "function Forget(unload) if unload then for _, s in ipairs(got) do R.UnloadAsset(s) end end got = {} end");
    }
    void Call(const char* chunk) { harness.State().DoString(chunk); }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

// Timed rounds of loads; each round's results are forgotten untimed.
void LoadRounds(benchmark::State& state, World& w) {
    int refs = w.harness.State().LiveRefCount();
    for (auto _ : state) {
        w.Call("LoadAll()");
        w.harness.Step();
        state.PauseTiming();
        w.Call("Forget(true)");
        state.ResumeTiming();
    }
    w.harness.Step();
    state.counters["liveRefsDelta"] = w.harness.State().LiveRefCount() - refs;
    state.SetItemsProcessed(state.iterations() * kLoads);
}

void BM_LoadSpriteUncached(benchmark::State& state) {
    LoadRounds(state, TheWorld());
}
BENCHMARK(BM_LoadSpriteUncached);

void BM_LoadSpriteCached(benchmark::State& state) {
    World& w = TheWorld();
    w.Call("LoadAll()");
    w.harness.Step();
    w.Call("held = got got = {}");  // one reference each, kept for the rounds
    LoadRounds(state, w);
    w.Call("got = held held = nil Forget(true)");
}
BENCHMARK(BM_LoadSpriteCached);

void BM_ReadPngDirectly(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        for (const std::string& file : w.files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            benchmark::DoNotOptimize(eng::Texture::FromPng(bytes.str(), "S"));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLoads);
}
BENCHMARK(BM_ReadPngDirectly);

}  // namespace
