// A recycling list of 10,000 one-column items (400 x 60 in a 400 x 600 viewport: 11 slots)
// scrolled 30 px per frame through whole engine frames with a trivial script Refresh,
// against the same idle frame and against laying out every item once.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationMeter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/ScrollView.h"
#include "tests/support/ScriptHarness.h"
#include "tests/support/UiLayout.h"
#include "ui/UIListContainer.h"

namespace {

using eng::GameObject;
using testsupport::UiLayout;

constexpr int kItems = 10000;
constexpr float kItemHeight = 60;
constexpr int kFrames = 1000;

struct ListWorld {
    testsupport::ScriptHarness h;
    GameObject* canvas = UiLayout::MakeCanvas("Canvas");
    GameObject* itemTemplate = UiLayout::MakeBox("Item", canvas, {0, 0, 400, kItemHeight});
    eng::RectTransform* content = nullptr;
    GameMain::Runtime::UIListContainer* list = nullptr;
    float direction = 30;

    ListWorld() {
        eng::RectTransform* cell = UiLayout::Rect(*itemTemplate);
        cell->SetAnchorMin({0, 1});
        cell->SetAnchorMax({0, 1});
        cell->SetPivot({0, 1});
        itemTemplate->SetActive(false);
        h.Run("BenchCtrl = {} BenchView = {} function BenchCtrl.Awake() end function BenchCtrl.Start() end "
              "function BenchView.Init() end function BenchCtrl.Refresh(slot, item) end "
              "data = {} for i = 1, " + std::to_string(kItems) + " do data[i] = {id = i} end");
    }
    ~ListWorld() {
        GameObject::Destroy(canvas);
        h.Run("data = nil collectgarbage()");
        h.Step(2);
    }
    // A list whose viewport is `height` tall; Init lays out its first window.
    GameMain::Runtime::UIListContainer* MakeList(float height) {
        GameObject* viewport = UiLayout::MakeBox("List", canvas, {0, 0, 400, height});
        GameObject* contentObject = GameObject::Create("Content", viewport->GetTransform());
        content = contentObject->AddComponent<eng::RectTransform>();
        auto* view = viewport->AddComponent<eng::ScrollView>();
        view->SetContent(content);
        view->SetHorizontal(false);
        auto* made = viewport->AddComponent<GameMain::Runtime::UIListContainer>();
        made->item = itemTemplate;
        made->itemSize = {400, kItemHeight};
        made->Init("Bench", h.State().DoString("return data").at(0));
        return made;
    }
    // One frame with the content 30 px further, turning at the ends.
    void ScrollFrame() {
        float y = content->AnchoredPosition().y + direction;
        if (y < 0 || y > kItems * kItemHeight - 600) {
            direction = -direction;
            y += 2 * direction;
        }
        content->SetAnchoredPosition({0, y});
        h.Step();
    }
};

void BM_IdleFrame(benchmark::State& state) {
    ListWorld w;
    w.list = w.MakeList(600);
    w.h.Step(60);
    benchsupport::AllocationMeter meter;
    for (auto _ : state) w.h.Step();
    meter.Report(state);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One iteration is 1,000 scrolled frames; per_frame is one of them.
void BM_ScrollThousandFrames(benchmark::State& state) {
    ListWorld w;
    w.list = w.MakeList(600);
    for (int i = 0; i < 60; ++i) w.ScrollFrame();
    benchsupport::AllocationMeter meter;
    for (auto _ : state)
        for (int i = 0; i < kFrames; ++i) w.ScrollFrame();
    meter.Report(state);
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["item_objects"] = static_cast<double>(w.content->ChildCount());
    state.counters["line"] = w.list->scrollLineIndex;
}
BENCHMARK(BM_ScrollThousandFrames)->Unit(benchmark::kMillisecond);

// Every item laid out at once: a viewport tall enough for all of them, 10,000 clones, each
// with its Awake, Init and Start.
void BM_LayOutEveryItem(benchmark::State& state) {
    ListWorld w;
    for (auto _ : state) {
        auto* list = w.MakeList(kItems * kItemHeight);
        state.PauseTiming();
        benchmark::DoNotOptimize(list->items.size());
        GameObject::Destroy(list->GetGameObject());
        w.h.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
