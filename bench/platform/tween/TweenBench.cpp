#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/support/AllocationMeter.h"
#include "platform/base/Vector2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/tween/Eases.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;
constexpr double kDt = 1.0 / 60.0;
constexpr int kEase = 7;  // in-out cubic

// An engine with 1,000 UI rectangles, as a long list scrolling its items into place.
struct Rects {
    eng::Engine engine{[] {
        eng::EngineConfig config;
        config.contentRoot = "/tmp";
        config.persistentRoot = "/tmp";
        return config;
    }()};
    std::vector<eng::RectTransform*> rects;

    Rects() {
        eng::GameObject* root = eng::GameObject::Create("List");
        root->AddComponent<eng::RectTransform>();
        for (int i = 0; i < kCount; ++i)
            rects.push_back(eng::GameObject::Create("Item", root->GetTransform())->AddComponent<eng::RectTransform>());
    }
    static base::Vector2 Target(int i) { return {static_cast<float>(i % 40) * 25, static_cast<float>(i / 40) * -80}; }

    // A few frames of warm-up, then one frame per iteration, with what each one allocates.
    void RunFrames(benchmark::State& state, int moving) {
        for (int i = 0; i < 3; ++i) engine.Step(kDt);
        benchsupport::AllocationMeter meter;
        for (auto _ : state) engine.Step(kDt);
        meter.Report(state);
        if (moving > 0)
            state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * moving,
                                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
};

// 1,000 running anchored-position tweens, one frame per iteration (the whole frame).
void BM_AnchoredTweens(benchmark::State& state) {
    Rects scene;
    for (int i = 0; i < kCount; ++i)
        tw::Tweens::AnchoredPosition(scene.rects[i], Rects::Target(i), 2.0)->Ease(kEase).PingPong(0);
    scene.RunFrames(state, kCount);
}
BENCHMARK(BM_AnchoredTweens);

// The baseline: a plain loop in the same stage doing the same eased interpolation on the
// same rectangles, each with its own clock as independent motions have, and nothing to look
// up, cancel or call back.
void BM_AnchoredPlainLoop(benchmark::State& state) {
    Rects scene;
    struct Motion {
        eng::RectTransform* rect;
        base::Vector2 from, to;
        int64_t elapsed = 0;
    };
    std::vector<Motion> motions;
    for (int i = 0; i < kCount; ++i) motions.push_back({scene.rects[i], scene.rects[i]->AnchoredPosition(), Rects::Target(i)});
    const int64_t leg = eng::Time::FromSeconds(2.0);
    scene.engine.AddStageHook(eng::Stage::Tweens, 0, [&] {
        for (Motion& m : motions) {
            m.elapsed += eng::Time::GameDelta();
            float p = static_cast<float>(static_cast<double>(m.elapsed % leg) / leg);
            if ((m.elapsed / leg) % 2 == 1) p = 1 - p;
            float e = tw::Eases::Apply(kEase, p);
            m.rect->SetAnchoredPosition(m.from * (1 - e) + m.to * e);
        }
    });
    scene.RunFrames(state, kCount);
}
BENCHMARK(BM_AnchoredPlainLoop);

// 100 tweens made on every frame, each ending on the next: what making one costs and
// allocates once the store has its size. Half of them are cancelled before they run.
void BM_CreateTweens(benchmark::State& state) {
    constexpr int kMade = 100;
    Rects scene;
    int done = 0;
    auto makeAll = [&] {
        for (int i = 0; i < kMade; ++i) {
            tw::Tween* t = tw::Tweens::AnchoredPosition(scene.rects[i], Rects::Target(i), 0);
            t->Ease(kEase).OnDone([&done] { ++done; });
            if (i % 2 == 1) tw::Tweens::Cancel(t->Id());
        }
        scene.engine.Step(kDt);
    };
    for (int i = 0; i < 3; ++i) makeAll();
    benchsupport::AllocationMeter meter;
    for (auto _ : state) makeAll();
    const double made = static_cast<double>(state.iterations()) * kMade;
    const double allocs = static_cast<double>(meter.Since().count);  // before the counters allocate
    meter.Report(state);
    state.counters["allocs_per_tween"] = allocs / made;
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_CreateTweens);

// An engine frame with nothing in it, for what the frame itself costs and allocates.
void BM_EmptyFrame(benchmark::State& state) {
    Rects scene;
    scene.RunFrames(state, 0);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
