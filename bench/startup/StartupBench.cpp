// Start-up of the demo game to GameMain.OnInitOK with 500 more listed scripts, on a device
// that has already downloaded everything: bridge, version check, preload and script start,
// against the development update server on 127.0.0.1.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/shell/DemoFixture.h"

namespace {

constexpr int kScripts = 500;

void AddScripts(const std::filesystem::path& content) {
    const std::filesystem::path list = content / "Assets/GameMain/Configs/AssetLuaConfig.txt";
    nlohmann::ordered_json config;
    std::ifstream(list) >> config;
    std::filesystem::create_directories(content / "Assets/GameMain/Lua/Bench");
    for (int i = 0; i < kScripts; ++i) {
        std::string path = "Assets/GameMain/Lua/Bench/Card" + std::to_string(i) + ".lua";
        std::ofstream(content / (path + ".bytes"))
            << "-- card " << i << "\nlocal Card = {id = " << i << ", cost = " << i % 7
            << "}\nfunction Card.Play(target) return target end\nreturn Card\n";
        config["list"].push_back(path);
    }
    std::ofstream(list, std::ios::trunc) << config.dump(2);
}

void BM_StartToOnInitOK(benchmark::State& state) {
    shelltest::DemoFixture demo(AddScripts);
    if (!demo.started || !demo.Launch() || !demo.RunToGame()) {
        state.SkipWithError("the first launch did not reach the game");
        return;
    }
    for (auto _ : state) {
        if (!demo.Launch() || !demo.RunToGame()) {
            state.SkipWithError("a launch did not reach the game");
            return;
        }
    }
    state.counters["frames"] = demo.frames / static_cast<double>(state.iterations() + 1);
    state.counters["downloads_confirmed"] = demo.confirms;
}
BENCHMARK(BM_StartToOnInitOK)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
