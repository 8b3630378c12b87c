// A drag of 1,000 move frames on an object whose EventTriggerListener.onDrag is a script
// function, against the same frames on an object that takes no drags, and against the same
// function called straight from C++ with the same arguments.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationMeter.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/input/InputInjector.h"
#include "platform/engine/ui/events/PointerEventData.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaFunction.h"
#include "tests/support/ScriptHarness.h"
#include "tests/support/UiLayout.h"
#include "ui/EventTriggerListener.h"

namespace {

using eng::GameObject;
using eng::InputInjector;
using testsupport::UiLayout;

constexpr int kMoves = 1000;

struct DragWorld {
    testsupport::ScriptHarness h;
    GameObject* canvas = UiLayout::MakeCanvas("Canvas");
    GameObject* box = UiLayout::MakeBox("Box", canvas, {100, 100, 400, 400});

    explicit DragWorld(bool listening) {
        h.Run("hits = 0 function onDrag(go, ev) hits = hits + 1 end");
        if (!listening) return;
        auto* listener = GameMain::Runtime::EventTriggerListener::GetListener(box);
        luab::Push(h.L(), listener);
        lua_setglobal(h.L(), "listener");
        h.Run("listener.onDrag = GameMain.Runtime.EventTriggerListener.PointerEventDelegate(onDrag) listener = nil");
    }
    ~DragWorld() {
        GameObject::Destroy(canvas);
        h.Run("collectgarbage()");
        h.Step(2);
    }
    // Down, 1,000 frames each moving the finger, up; gives what the move frames allocated.
    uint64_t Drag() {
        InputInjector::TouchDown(0, {300, 300});
        h.Step();
        benchsupport::AllocationMeter meter;
        for (int i = 0; i < kMoves; ++i) {
            InputInjector::TouchMove(0, {i % 2 ? 300.0f : 320.0f, 300});
            h.Step();
        }
        uint64_t allocations = meter.Since().count;
        InputInjector::TouchUp(0, {300, 300});
        h.Step();
        return allocations;
    }
};

void DragFrames(benchmark::State& state, bool listening) {
    DragWorld w(listening);
    w.Drag();
    uint64_t allocations = 0;
    for (auto _ : state) allocations += w.Drag();
    const double moves = static_cast<double>(state.iterations()) * kMoves;
    state.counters["per_move"] = benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_move"] = static_cast<double>(allocations) / moves;
    state.counters["handler_runs"] = w.h.Eval<double>("return hits");
}

void BM_DragFramesToScript(benchmark::State& state) { DragFrames(state, true); }
BENCHMARK(BM_DragFramesToScript)->Unit(benchmark::kMillisecond);

void BM_DragFramesToNothing(benchmark::State& state) { DragFrames(state, false); }
BENCHMARK(BM_DragFramesToNothing)->Unit(benchmark::kMillisecond);

// The handler's own cost: the object and a copy of the record pushed, the function called.
void BM_DirectScriptCalls(benchmark::State& state) {
    DragWorld w(false);
    luab::LuaFunction onDrag = w.h.State().GetFunction("onDrag");
    eng::PointerEventData data;
    data.position = {320, 300};
    benchsupport::AllocationMeter meter;
    for (auto _ : state)
        for (int i = 0; i < kMoves; ++i) onDrag.Call(w.box, &data);
    const double calls = static_cast<double>(state.iterations()) * kMoves;
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(meter.Since().count) / calls;
}
BENCHMARK(BM_DirectScriptCalls)->Unit(benchmark::kMillisecond);

}  // namespace
