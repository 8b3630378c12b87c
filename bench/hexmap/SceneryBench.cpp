// The scenery's per-frame scroll with 1, 8 and 64 moving layers, called directly, 1,000
// frames an iteration; what it allocates after the warm-up.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationMeter.h"
#include "hexmap/BackGroudLoop.h"
#include "hexmap/BackGroudMgr.h"
#include "hexmap/BackGroudSample.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/world/MeshRenderer.h"

using namespace GameMain::Runtime;

namespace {

// Many frames per iteration keep the benchmark loop's own cost small beside the scrolling.
constexpr int kFrames = 1000;
constexpr float kDt = 1.0f / 60.0f;

// A manager over `layers` layers, loops and sampled ones taking turns, each with its own
// material, moving.
struct Scenery {
    // The first member, so the engine exists before the constructor body creates any game object.
    eng::Engine engine{[] {
        eng::EngineConfig config;
        config.contentRoot = "/tmp";
        config.persistentRoot = "/tmp";
        return config;
    }()};
    BackGroudMgr* mgr = nullptr;

    explicit Scenery(int layers) {
        eng::GameObject* root = eng::GameObject::Create("Scenery");
        for (int i = 0; i < layers; ++i) {
            eng::GameObject* layer = eng::GameObject::Create("Layer" + std::to_string(i), root->GetTransform());
            auto material = eng::Material::Create("Layer" + std::to_string(i));
            layer->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
            // Even indexes become loops and odd ones sampled layers: 8 layers give four of each,
            // while a single layer is a loop.
            if (i % 2 == 0) {
                layer->AddComponent<BackGroudLoop>()->index = i;
            } else {
                auto* sample = layer->AddComponent<BackGroudSample>();
                sample->index = i;
                // The sampled layer is handed its material directly as well as through the
                // renderer; the loop gets only an index here.
                sample->material = material;
            }
        }
        // Added once all layers hang under the same root, then set moving before the first scroll.
        mgr = root->AddComponent<BackGroudMgr>();
        mgr->SetMove(true);
    }
};

void BM_SceneryScroll(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    Scenery scenery(layers);
    // Ten frames before the meter is made, so that allocations made on first use stay out of its
    // count.
    for (int i = 0; i < 10; ++i) scenery.mgr->Scroll(kDt);
    benchsupport::AllocationMeter meter;
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f) scenery.mgr->Scroll(kDt);
    meter.Report(state);
    // The count is layer frames, 8,000 per iteration with 8 layers. The rate flag divides it by
    // the time and the invert flag turns that into time per layer frame.
    state.counters["ns_per_layer_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames * layers,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(scenery.mgr->GetDistances());
}
BENCHMARK(BM_SceneryScroll)->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
