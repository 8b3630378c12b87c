// The card hand's costs: one frame of the fan layout against plain transform writes, the
// Bezier evaluations against de Casteljau's construction, and a whole hand of moving cards
// against the same scene without the hand.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationMeter.h"
#include "cards/BezierCurve.h"
#include "cards/CardLayoutItem.h"
#include "cards/CardListContainer.h"
#include "cards/CardListManager.h"
#include "cards/CardsComponentTypes.h"
#include "cards/CubicBezierUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRaycaster.h"

using namespace GameMain::Runtime;
using base::Vector3;

namespace {

constexpr float kDt = 1.0f / 60;

eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.contentRoot = "/tmp";
    config.persistentRoot = "/tmp";
    return config;
}

eng::RectTransform* Rect(const char* name, eng::Transform* parent, base::Vector2 at = {}, base::Vector2 size = {}) {
    auto* rect = eng::GameObject::Create(name, parent)->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
}

// A card: a hit area and its picture on a child "Root" with a canvas of its own.
CardLayoutItem* MakeCard(eng::Transform* parent) {
    eng::RectTransform* card = Rect("Card", parent, {}, {120, 170});
    card->GetGameObject()->AddComponent<eng::Image>();
    eng::RectTransform* root = Rect("Root", card, {}, {120, 170});
    root->GetGameObject()->AddComponent<eng::Canvas>();
    root->GetGameObject()->AddComponent<eng::Image>();
    return card->GetGameObject()->AddComponent<CardLayoutItem>();
}

// The demo's canvas, hand object and points; with `hand` the hand's components, else only
// as many static cards as the hand would hold.
struct HandScene {
    eng::Engine engine{Config()};
    eng::RectTransform* handRect = nullptr;
    eng::RectTransform* root = nullptr;
    CardListContainer* container = nullptr;
    CardListManager* manager = nullptr;

    HandScene(bool hand, int cards) {
        CardsComponentTypes::Register();
        eng::GameObject* canvas = eng::GameObject::Create("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::UiRaycaster>();
        handRect = Rect("Hand", canvas->GetTransform(), {0, -210}, {800, 300});
        eng::GameObject* handObject = handRect->GetGameObject();
        handObject->SetActive(false);
        root = Rect("HandRoot", handRect);
        eng::RectTransform* entry = Rect("Entry", root, {330, 0});
        auto point = [&](base::Vector2 at) -> eng::Ref<eng::Transform> { return Rect("Point", handRect, at); };
        if (!hand) {
            for (int i = 0; i < cards; ++i) MakeCard(root);
            handObject->SetActive(true);
            return;
        }
        container = handObject->AddComponent<CardListContainer>();
        container->root = root;
        container->IntoListPoint = entry;
        manager = handObject->AddComponent<CardListManager>();
        manager->SpawnPoint = point({700, 0});
        manager->DrawCardGuidePoints = {point({470, 60})};
        manager->DrawCardListRoot = point({});
        manager->DisCardListRoot = point({});
        manager->UseHandCardRoot = point({});
        manager->DisCardGuidePoints = {point({}), point({-60, 20}), point({-340, -110})};
        manager->UseHandCardGuidePoints = {point({}), point({0, 120}), point({0, 100})};
        manager->prefabItem = MakeCard(handRect);
        manager->cardListContainer = container;
        manager->preLoadCount = cards;
        handObject->SetActive(true);
    }
};

// ---- The fan layout ----

// One frame of the layout of a hand of n cards: the slots, then the move's step with the
// arc and tilt written to every card.
void BM_HandLayout(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    HandScene scene(false, 0);
    auto* container = scene.handRect->GetGameObject()->AddComponent<CardListContainer>();
    container->root = scene.root;
    container->IntoListPoint = scene.root;
    container->MaxCount = 40;
    for (int i = 0; i < n; ++i) container->Add(MakeCard(scene.root));
    container->Advance(1);
    for (auto _ : state) {
        container->Refesh();
        container->Advance(kDt);
    }
    state.counters["ns_per_card"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandLayout)->Arg(10)->Arg(40);

// The baseline: the same cards' anchored positions and rotations written with fixed values.
void BM_HandLayoutPlainLoop(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    HandScene scene(false, 0);
    std::vector<eng::RectTransform*> rects;
    for (int i = 0; i < n; ++i) rects.push_back(MakeCard(scene.root)->RectTransform());
    float k = 0;
    for (auto _ : state) {
        k = k > 100 ? 0 : k + 1;  // a value the compiler can not fold
        for (eng::RectTransform* r : rects) {
            r->SetAnchoredPosition({k, -10});
            r->SetLocalEulerAngles({0, 0, k});
        }
    }
    state.counters["ns_per_card"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandLayoutPlainLoop)->Arg(10)->Arg(40);

// ---- Bezier curves ----

constexpr int kSamples = 64;

std::vector<Vector3> Controls(int count) {
    std::vector<Vector3> p;
    for (int i = 0; i < count; ++i)
        p.push_back({static_cast<float>(i) * 37.0f, 100 * std::sin(static_cast<float>(i)), static_cast<float>(i % 4) * 13});
    return p;
}

// De Casteljau's construction in single precision, on the stack (only the points in use
// are written).
Vector3 DeCasteljau(const std::vector<Vector3>& points, float t) {
    float x[32], y[32], z[32];
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
    }
    for (; n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) {
            x[i] += (x[i + 1] - x[i]) * t;
            y[i] += (y[i + 1] - y[i]) * t;
            z[i] += (z[i + 1] - z[i]) * t;
        }
    return {x[0], y[0], z[0]};
}

// False (and the benchmark skipped) when f and de Casteljau differ by more than 1e-4 of
// the curve's extent somewhere.
template <typename F>
bool Agrees(benchmark::State& state, const std::vector<Vector3>& points, F&& f) {
    float lo = 1e30f, hi = -1e30f;
    for (const Vector3& p : points) {
        lo = std::min({lo, p.x, p.y, p.z});
        hi = std::max({hi, p.x, p.y, p.z});
    }
    for (int s = 0; s <= kSamples; ++s) {
        float t = static_cast<float>(s) / kSamples;
        Vector3 d = f(t) - DeCasteljau(points, t);
        if (std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)}) > 1e-4f * (hi - lo)) {
            state.SkipWithError("the curve and de Casteljau disagree");
            return false;
        }
    }
    return true;
}

template <typename F>
void Sweep(benchmark::State& state, F&& f) {
    for (auto _ : state)
        for (int s = 0; s < kSamples; ++s) benchmark::DoNotOptimize(f(static_cast<float>(s) / kSamples));
    state.counters["ns_per_point"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSamples,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CubicBezierUtils(benchmark::State& state) {
    std::vector<Vector3> points = Controls(4);
    auto f = [&](float t) { return CubicBezierUtils::Bezier(points, t); };
    if (Agrees(state, points, f)) Sweep(state, f);
}
BENCHMARK(BM_CubicBezierUtils);

void BM_Bezier3D(benchmark::State& state) {
    std::vector<Vector3> points = Controls(static_cast<int>(state.range(0)) + 1);
    Bezier3D curve(points);
    auto f = [&](float t) { return curve.GetPoint(t); };
    if (Agrees(state, points, f)) Sweep(state, f);
}
BENCHMARK(BM_Bezier3D)->Arg(3)->Arg(10);

void BM_DeCasteljau(benchmark::State& state) {
    std::vector<Vector3> points = Controls(static_cast<int>(state.range(0)) + 1);
    Sweep(state, [&](float t) { return DeCasteljau(points, t); });
}
BENCHMARK(BM_DeCasteljau)->Arg(3)->Arg(10);

// ---- The whole hand ----

// Steps the scene a while, then one frame per iteration, with what each frame allocates.
void RunFrames(benchmark::State& state, eng::Engine& engine) {
    for (int i = 0; i < 240; ++i) engine.Step(kDt);
    benchsupport::AllocationMeter meter;
    for (auto _ : state) engine.Step(kDt);
    meter.Report(state);
}

// Ten cards on the move: each card that arrives is discarded at once and another is drawn,
// so about five are drawn and five discarded in every frame.
void BM_WholeHand(benchmark::State& state) {
    HandScene scene(true, 16);
    CardListManager* m = scene.manager;
    m->AddReportListener([m](const CardListReport& r) {
        if (r.kind != CardListReport::Kind::CardArrived) return;
        m->RemoveCardToList(r.slot);
        m->AddCardToList();
    });
    for (int i = 0; i < 5; ++i) {  // five draws, four frames apart
        m->AddCardToList();
        for (int f = 0; f < 4; ++f) scene.engine.Step(kDt);
    }
    RunFrames(state, scene.engine);
    state.counters["moving"] = static_cast<double>(m->BeDrawCardList.size() + m->BeDisCardList.size());
}
BENCHMARK(BM_WholeHand);

// The baseline: the same canvas, objects and sixteen cards, without the hand.
void BM_SceneWithoutHand(benchmark::State& state) {
    HandScene scene(false, 16);
    RunFrames(state, scene.engine);
}
BENCHMARK(BM_SceneWithoutHand);

}  // namespace
