#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"

namespace {

class Counter final : public eng::ScriptComponent {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// A frame over 1,000 objects (100 roots of 10) carrying 3,000 components with a trivial
// Update; the figure per component is the frame time divided by 3,000.
void BM_StepThousandObjects(benchmark::State& state) {
    eng::EngineConfig config;
    config.contentRoot = "/tmp";
    config.persistentRoot = "/tmp";
    eng::Engine engine(config);
    for (int r = 0; r < 100; ++r) {
        eng::GameObject* root = eng::GameObject::Create("Root");
        for (int c = 0; c < 10; ++c) {
            eng::GameObject* go = c == 0 ? root : eng::GameObject::Create("Child", root->GetTransform());
            for (int k = 0; k < 3; ++k) go->AddComponent<Counter>();
        }
    }
    engine.Step(1.0 / 60.0);  // Start runs
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 3000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepThousandObjects);

}  // namespace
