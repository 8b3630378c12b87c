// The fitted text's cost against one plain layout of the same 200-code-point text: a fit from
// size 40 into a height met near 32, and the worst case, a height no size meets, from 100.
// Each reports its layout passes per fit; a fit should cost at most twice its passes' worth of
// plain layouts.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/framework/Log.h"
#include "ui/AutoSuitText.h"

using GameMain::Runtime::AutoSuitText;

namespace {

constexpr float kWidth = 640;

// 200 code points of Chinese with full-width commas and colour tags.
std::string Text() {
    std::string text;
    const char* chunk = "春风吹过山岗，<color=#ffcc00>花</color>开满地，";
    while (text.size() < 2000) text += chunk;
    return text;
}

std::string Trim200(const std::string& text) {
    // Cut at 200 code points (tags count as characters).
    size_t count = 0, at = 0;
    while (at < text.size() && count < 200) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++count;
    }
    return text.substr(0, at);
}

const std::string& Sample() {
    static const std::string sample = Trim200(Text());
    return sample;
}

eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.contentRoot = "/tmp";
    config.persistentRoot = "/tmp";
    return config;
}

void BM_PlainLayout(benchmark::State& state) {
    for (auto _ : state) {
        eng::TextLayout::Result r = eng::TextLayout::Layout(Sample(), 40, 1, kWidth, true);
        benchmark::DoNotOptimize(r);
    }
}

// args: starting size, height limit, smallest size.
void Fit(benchmark::State& state, int from, int heightMax, int minFont) {
    fw::Log::Channel().SetEcho(false);
    eng::Engine engine(Config());
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* go = eng::GameObject::Create("Tip", canvas->GetTransform());
    auto* text = go->AddComponent<AutoSuitText>();
    auto* rect = dynamic_cast<eng::RectTransform*>(go->GetTransform());
    rect->SetSizeDelta({kWidth, 100});
    int passes = 0;
    int fits = 0;
    for (auto _ : state) {
        text->maxFontSize = 0;  // the write below fits nothing
        text->SetText(Sample());
        int before = text->LayoutPasses();
        text->RefreshTxtLayOut(from, heightMax, 0, 0, 999, minFont, std::nullopt);
        passes += text->LayoutPasses() - before;
        ++fits;
    }
    state.counters["passes_per_fit"] = fits ? static_cast<double>(passes) / fits : 0;
    state.counters["font_size"] = text->FontSize();
    fw::Log::Channel().SetEcho(true);
}

void BM_FitNear32(benchmark::State& state) { Fit(state, 40, 130, 0); }
void BM_FitUnreachable(benchmark::State& state) { Fit(state, 100, 0, 0); }

}  // namespace

BENCHMARK(BM_PlainLayout);
BENCHMARK(BM_FitNear32);
BENCHMARK(BM_FitUnreachable);
BENCHMARK_MAIN();
