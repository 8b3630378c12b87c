// One click through the control-event registry (debounce check, common sound, handler, re-arm
// start) against two plain protected calls of the same two script functions, and a click the
// debounce swallows.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/lua/Convert.h"
#include "bench/scripting/BenchHarness.h"
#include "ui/EventManager.h"

namespace {

using GameMain::Runtime::EventManager;

constexpr int kButtons = 1000;
constexpr int32_t kOwner = 7;

struct Buttons {
    testsupport::ScriptHarness& h = benchscripting::Harness().Script();
    std::vector<eng::Button*> buttons;
    int handlerRef = LUA_NOREF;
    int soundRef = LUA_NOREF;

    Buttons() {
        h.Run("N = N or 0 GameMain = GameMain or {} function GameMain.PlayUIConmonClickSound() N = N + 1 end "
              "function Handler(go) N = N + 1 end");
        h.Step();
        lua_State* L = h.L();
        lua_getglobal(L, "Handler");
        handlerRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_getglobal(L, "GameMain");
        lua_getfield(L, -1, "PlayUIConmonClickSound");
        soundRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
        for (int i = 0; i < kButtons; ++i) {
            eng::Button* b = eng::GameObject::Create("Ok")->AddComponent<eng::Button>();
            lua_rawgeti(L, LUA_REGISTRYINDEX, handlerRef);
            luab::LuaFunction handler(luab::LuaRef::FromStack(L, -1));
            lua_pop(L, 1);
            EventManager::GetInstance().AddEventListener(kOwner, &b->onClick, b->GetGameObject(), std::move(handler));
            buttons.push_back(b);
        }
    }
    // The buttons go with each benchmark, so that the other benchmarks' frames do not carry them.
    ~Buttons() {
        EventManager::GetInstance().RemoveFormNameAllEventListener(kOwner);
        for (eng::Button* b : buttons) eng::GameObject::Destroy(b->GetGameObject());
        luaL_unref(h.L(), LUA_REGISTRYINDEX, handlerRef);
        luaL_unref(h.L(), LUA_REGISTRYINDEX, soundRef);
        Rearm();
    }
    Buttons(const Buttons&) = delete;
    Buttons& operator=(const Buttons&) = delete;

    // Past the click interval of real time, so that every button takes a click again.
    void Rearm() { h.Framework().Step(1, EventManager::ClickInterval + 0.1); }
};

void PerClick(benchmark::State& state) {
    state.counters["ns_per_click"] = benchmark::Counter(static_cast<double>(state.iterations()) * kButtons,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 1,000 accepted clicks per iteration; the frame that re-arms them is not timed.
void BM_AcceptedClick(benchmark::State& state) {
    Buttons w;
    w.Rearm();
    for (auto _ : state) {
        for (eng::Button* b : w.buttons) b->onClick.Invoke();
        state.PauseTiming();
        w.Rearm();
        state.ResumeTiming();
    }
    PerClick(state);
}
BENCHMARK(BM_AcceptedClick);

// The baseline: the sound and the handler called straight, protected.
void BM_TwoPlainProtectedCalls(benchmark::State& state) {
    Buttons w;
    lua_State* L = w.h.L();
    for (auto _ : state)
        for (eng::Button* b : w.buttons) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, w.soundRef);
            if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
            lua_rawgeti(L, LUA_REGISTRYINDEX, w.handlerRef);
            luab::Push(L, b->GetGameObject());
            if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
        }
    PerClick(state);
}
BENCHMARK(BM_TwoPlainProtectedCalls);

// Clicks inside the interval: no script runs.
void BM_DebouncedClick(benchmark::State& state) {
    Buttons w;
    w.Rearm();
    for (eng::Button* b : w.buttons) b->onClick.Invoke();
    int calls = w.h.Eval<int>("return N");
    for (auto _ : state)
        for (eng::Button* b : w.buttons) b->onClick.Invoke();
    if (w.h.Eval<int>("return N") != calls) state.SkipWithError("a debounced click reached a script");
    PerClick(state);
}
BENCHMARK(BM_DebouncedClick);

}  // namespace
