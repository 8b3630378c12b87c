// Walking the token corner to corner and back on an all-PASS map fogged everywhere but the
// two corners, frame by frame at 1/60 s until each walk has ended; against frames of the
// same scene with the token standing. Also what the frames in the middle of a step allocate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/AllocationMeter.h"
#include "hexmap/RandomMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/world/Camera.h"
#include "tests/hexmap/MapSceneFixture.h"

using namespace GameMain::Runtime;
using base::Vector2;

namespace {

constexpr double kDt = 1.0 / 60.0;
const Vector2 kNear{0, 0};
const Vector2 kFar{10, 10};

struct WalkScene {
    eng::Engine engine{[] {
        eng::EngineConfig config;
        config.contentRoot = "/tmp";
        config.persistentRoot = "/tmp";
        return config;
    }()};
    hexmap_test::MapScene scene;
    hexmap_test::VectorDrawList list = hexmap_test::VectorDrawList::All(RandomMapDrawType::PASS);

    WalkScene() {
        for (auto& cell : list.cells) cell->showFog = 1;
        list.At(0, 0).showFog = 0;
        list.At(10, 10).showFog = 0;
        // Wide enough to see the whole map from either corner.
        scene.camera->SetOrthographic(true);
        scene.camera->SetOrthographicSize(30);
        Draw();
    }
    void Draw() {
        scene.map->DrawMap(kNear, list);
        for (int i = 0; i < 3; ++i) engine.Step(kDt);
    }
    // Down on one frame, up on the next: the tap is read in the second.
    void TouchDown(Vector2 cell) {
        eng::InputInjector::TouchDown(0, scene.camera->WorldToScreenPoint(scene.map->GetGridByIndex(cell)->pos).XY());
    }
    void TouchUp(Vector2 cell) {
        eng::InputInjector::TouchUp(0, scene.camera->WorldToScreenPoint(scene.map->GetGridByIndex(cell)->pos).XY());
    }
};

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One iteration: a fresh drawing, a walk to the far corner and one back. Each frame of the
// walks is timed; the frames on which a step is under way and none starts are checked for
// allocations, apart from the one that ends the last step and schedules the walk's end.
// Then as many standing frames, timed the same way. One untimed pair of walks first grows
// the stores to their size.
void BM_MapWalk(benchmark::State& state) {
    WalkScene w;
    RandomMap& map = *w.scene.map;
    std::vector<double> walking, standing;
    uint64_t midStepFrames = 0, midStepAllocs = 0, lastStepEndAllocs = 0, walks = 0;
    bool counting = false;
    // Reserved, so that the timing itself allocates nothing on the frames checked.
    walking.reserve(1 << 15);
    standing.reserve(1 << 15);
    auto timedStep = [&](std::vector<double>& into) {
        auto start = std::chrono::steady_clock::now();
        w.engine.Step(kDt);
        into.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    };
    auto walkTo = [&](Vector2 to) {
        w.TouchDown(to);
        timedStep(walking);
        w.TouchUp(to);
        bool locked = false;
        for (int frame = 0; frame < 600; ++frame) {
            const bool midStep = map.isMove;
            const benchsupport::Allocations before = benchsupport::AllocationsSoFar();
            timedStep(walking);
            const uint64_t allocs = benchsupport::AllocationsSoFar().count - before.count;
            const bool started = map.isMove && map.curMoveTime == 0;
            if (counting && midStep && !started) {
                if (map.movePath.empty() && !map.isMove) {
                    lastStepEndAllocs += allocs;
                } else {
                    ++midStepFrames;
                    midStepAllocs += allocs;
                }
            }
            locked = locked || w.scene.ctrl->locked;
            if (locked && !w.scene.ctrl->locked) break;  // the walk's end has run
        }
        if (map.GetPlayerCurPos() != to) state.SkipWithError("the walk did not arrive");
        ++walks;
    };
    walkTo(kFar);
    walkTo(kNear);
    walking.clear();
    walks = 0;
    counting = true;
    for (auto _ : state) {
        state.PauseTiming();
        w.Draw();
        const size_t first = walking.size();
        state.ResumeTiming();
        walkTo(kFar);
        walkTo(kNear);
        state.PauseTiming();
        for (size_t i = first; i < walking.size(); ++i) timedStep(standing);
        state.ResumeTiming();
    }
    state.counters["walk_frame_ns_mean"] = Mean(walking);
    state.counters["walk_frame_ns_median"] = Median(walking);
    state.counters["stand_frame_ns_mean"] = Mean(standing);
    state.counters["stand_frame_ns_median"] = Median(standing);
    state.counters["walk_over_stand_mean"] = Mean(walking) / Mean(standing);
    state.counters["walk_over_stand_median"] = Median(walking) / Median(standing);
    state.counters["mid_step_frames"] = static_cast<double>(midStepFrames);
    state.counters["mid_step_allocs"] = static_cast<double>(midStepAllocs);
    state.counters["last_step_end_allocs_per_walk"] = static_cast<double>(lastStepEndAllocs) / static_cast<double>(walks);
    state.counters["walks"] = static_cast<double>(walks);
}
BENCHMARK(BM_MapWalk)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same scene standing, one frame an iteration.
void BM_MapStanding(benchmark::State& state) {
    WalkScene w;
    benchsupport::AllocationMeter meter;
    for (auto _ : state) w.engine.Step(kDt);
    meter.Report(state);
}
BENCHMARK(BM_MapStanding);

}  // namespace
