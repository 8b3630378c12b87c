// A pooled script-driven form's whole cycle (open, shown, one bound click, close, recycle)
// against as many plain protected calls as the cycle makes into scripts (its frames' too),
// and whether a long run of cycles leaves references, script memory or native heap behind.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/scripting/BenchHarness.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/framework/UIForm.h"
#include "platform/framework/UIModule.h"
#include "scripting/LuaUGuiForm.h"

namespace {

using testsupport::FormHarness;
using Json = nlohmann::ordered_json;

// Every function the cycle calls counts itself in N.
const char* kView = R"(
local View = {}
View.__index = View
function View.New() return setmetatable({}, View) end
function View:Init(go) self.button = go.transform:Find('Ok').gameObject end
return View
)";
const char* kCtrl = R"(
local Ctrl = {}
Ctrl.__index = Ctrl
function Ctrl.New() return setmetatable({}, Ctrl) end
function Ctrl:OnInit(view, form) N = N + 1 self.view = view self.form = form end
function Ctrl:OnAddListener()
    N = N + 1
    local button = self.view.button
    self.form:AddEventListenerNew(button:GetComponent('Button').onClick, button, function() N = N + 1 end)
end
function Ctrl:OnOpen() N = N + 1 end
function Ctrl:OnDepthChanged() N = N + 1 end
function Ctrl:OnRemoveListener() N = N + 1 end
function Ctrl:OnClose() N = N + 1 end
return Ctrl
)";

// The frames' calls into the base scripts' per-frame globals are calls the cycle makes too.
// They count only while the cycle is being counted, so the timed cycles run the globals as
// they are.
const char* kCountLooper = R"(
local names, saved = {'FixedUpdate', 'Update', 'LateUpdate'}, {}
function CountLooperCalls(on)
    for _, name in ipairs(names) do
        if on then
            local fn = rawget(_G, name)
            saved[name] = fn
            if type(fn) == 'function' then rawset(_G, name, function(...) N = N + 1 return fn(...) end) end
        else
            rawset(_G, name, saved[name])
        end
    end
end
)";

struct Forms {
    FormHarness& f = benchscripting::Harness();
    int frames = 0;
    eng::Ref<eng::Button> button;  // the pooled instance's; a new one after it expired

    Forms() {
        f.Script().Run("N = N or 0 GameMain = GameMain or {} function GameMain.PlayUIConmonClickSound() N = N + 1 end");
        f.Script().Run(kCountLooper);
        Json ok = {{"name", "Ok"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}}}};
        f.AddForm("Bench", FormHarness::LuaForm("Bench", Json::array(), Json::array({ok})));
        f.AddView("Bench", kView);
        f.AddCtrl("Bench", kCtrl);
    }

    // One whole cycle; false when the form did not open or show.
    bool Cycle() {
        fw::UIModule& ui = f.UI();
        int serial = ui.OpenUIForm(FormHarness::FormPath("Bench"), "Default", 0, false);
        fw::UIForm* form = nullptr;
        for (int i = 0; i < 10 && !(form = ui.GetUIForm(serial)); ++i) Step();
        if (!form) return false;
        auto* logic = static_cast<GameMain::Runtime::LuaUGuiForm*>(form->Logic());
        for (int i = 0; i < 10 && !logic->IsShow(); ++i) Step();
        if (!logic->IsShow()) return false;
        if (!button) button = eng::Ref<eng::Button>(form->GetTransform()->Find("Ok")->GetComponent<eng::Button>());
        button->onClick.Invoke();
        ui.CloseUIForm(form);
        Step();  // the click's re-arm and the pool's bookkeeping run in frames too
        return true;
    }
    void Step() {
        f.Step();
        ++frames;
    }
    int Calls() { return f.Script().Eval<int>("return N"); }
    void CountLooperCalls(bool on) { f.Script().Run(on ? "CountLooperCalls(true)" : "CountLooperCalls(false)"); }
    int LiveRefs() {
        f.Script().State().ProcessReleaseQueue();
        return f.Script().State().LiveRefCount();
    }
    double LuaKb() {
        lua_State* L = f.Script().L();
        lua_gc(L, LUA_GCCOLLECT, 0);
        return lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0;
    }
    static double HeapKb() { return static_cast<double>(mallinfo2().uordblks) / 1024.0; }
};

Forms& TheForms() {
    static Forms* forms = new Forms();  // lives for the whole run
    return *forms;
}

// The script calls and frames the cycles make, counted over kCounted cycles on the way:
// fixed steps do not fall on every frame, so one cycle alone may make a call more or less.
constexpr int kCounted = 300;
int64_t g_CallsCounted = 0;
int g_FramesPerCycle = 0;
double CallsPerCycle() { return static_cast<double>(g_CallsCounted) / kCounted; }

void BM_FormCycle(benchmark::State& state) {
    Forms& w = TheForms();
    w.Cycle();  // the first creates the instance; the rest reuse it from the pool
    w.CountLooperCalls(true);
    int before = w.Calls();
    int frames = w.frames;
    for (int i = 0; i < kCounted; ++i) w.Cycle();
    g_CallsCounted = w.Calls() - before;
    g_FramesPerCycle = (w.frames - frames) / kCounted;
    w.CountLooperCalls(false);
    for (auto _ : state)
        if (!w.Cycle()) state.SkipWithError("the form did not open or show");
    state.counters["script_calls"] = CallsPerCycle();
    state.counters["frames"] = g_FramesPerCycle;
}
BENCHMARK(BM_FormCycle);

// What the cycle's frames cost with no form in them, to tell the form's share from the engine's.
void BM_CycleFramesAlone(benchmark::State& state) {
    Forms& w = TheForms();
    for (auto _ : state)
        for (int i = 0; i < g_FramesPerCycle; ++i) w.f.Step();
    state.counters["frames"] = g_FramesPerCycle;
}
BENCHMARK(BM_CycleFramesAlone);

// The baseline: as many protected calls of a trivial script function per iteration as the
// cycles make on average (each iteration makes the calls due by then).
void BM_PlainProtectedCalls(benchmark::State& state) {
    Forms& w = TheForms();
    if (g_CallsCounted == 0) {
        state.SkipWithError("run BM_FormCycle first");
        return;
    }
    lua_State* L = w.f.Script().L();
    w.f.Script().Run("function Plain() N = N + 1 end");
    lua_getglobal(L, "Plain");
    int fn = luaL_ref(L, LUA_REGISTRYINDEX);
    int64_t iterations = 0, made = 0;
    for (auto _ : state)
        for (int64_t due = ++iterations * g_CallsCounted / kCounted; made < due; ++made) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, fn);
            if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
        }
    luaL_unref(L, LUA_REGISTRYINDEX, fn);
    state.counters["script_calls"] = CallsPerCycle();
}
BENCHMARK(BM_PlainProtectedCalls);

// 10,000 cycles: what is left after them against what was there after the first 100.
void BM_TenThousandCyclesLeaveNothing(benchmark::State& state) {
    Forms& w = TheForms();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) w.Cycle();
        int refs = w.LiveRefs();
        double lua = w.LuaKb();
        double heap = Forms::HeapKb();
        for (int i = 100; i < 10000; ++i) w.Cycle();
        state.counters["ref_growth"] = w.LiveRefs() - refs;
        state.counters["lua_kb_growth"] = w.LuaKb() - lua;
        state.counters["heap_kb_growth"] = Forms::HeapKb() - heap;
    }
}
BENCHMARK(BM_TenThousandCyclesLeaveNothing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
