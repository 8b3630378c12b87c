// The designers' animations: a 50-item tween-item animation played, reset and replayed, frame
// by frame, against the same 50 motions made directly as tweens; and a tab switch between two
// pages with 10-item open and close animations, from SwitchTab to its callback.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/AllocationMeter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/Templates.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "ui/LTTweenAnimation.h"
#include "ui/TabViewGroup.h"
#include "ui/UiComponentTypes.h"

using namespace GameMain::Runtime;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kDt = 1.0 / 60.0;

eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.contentRoot = "/tmp";
    config.persistentRoot = "/tmp";
    return config;
}

// Item i of a run: move, alpha, scale, rotate or colour by i % 5, in group i % 5, 0.3 s to
// 0.7 s long, on the object with id `first + i`.
Json ItemOf(int i, int first) {
    using T = LTTweenAnimation::LTTweenType;
    Json item = {{"_nGroup", i % 5}, {"_gameobject", {{"ref", first + i}}}, {"_animType", 4},
                 {"_fTime", 0.3 + 0.1 * (i % 5)}, {"_ltType", i % 5}};
    switch (static_cast<T>(i % 5)) {
        case T::Move: item.update({{"_vtValue", {0, 30, 0}}, {"_origvValue", {0, 0, 0}}}); break;
        case T::Alpha: item.update({{"_fValue", 1}, {"_origValue", 0}}); break;
        case T::Scale: item.update({{"_vtValue", {1, 1, 1}}, {"_origvValue", {0.5, 0.5, 0.5}}}); break;
        case T::Rotate: item.update({{"_vtValue", {0, 0, 45}}}); break;
        case T::Color: item.update({{"_clrValue", {1, 0.5, 0, 1}}, {"_mode_color", 1}}); break;
    }
    return item;
}

// Objects with ids from `first`, each with what every kind needs.
Json Targets(int count, int first) {
    Json objects = Json::array();
    for (int i = 0; i < count; ++i)
        objects.push_back({{"name", "T" + std::to_string(i)},
                           {"id", first + i},
                           {"components", {{{"type", "RectTransform"}}, {{"type", "CanvasGroup"}}, {{"type", "Image"}}}}});
    return objects;
}

Json Animation(int count, int first, int type) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back(ItemOf(i, first));
    return {{"type", "LTTweenAnimation"}, {"fields", {{"animationType", type}, {"_lstItems", items}}}};
}

struct Scene {
    eng::Engine engine{Config()};
    Scene() { UiComponentTypes::Register(); }
    void Warm(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
};

// One frame per iteration; the animation is reset and played again as each run ends.
void BM_TweenItemAnimation50(benchmark::State& state) {
    Scene scene;
    eng::GameObject* root = eng::Templates::Instantiate(
        {{"name", "Anim"}, {"components", {{{"type", "TabViewItem"}}, Animation(50, 10, 0)}}, {"children", Targets(50, 10)}},
        nullptr);
    auto* anim = root->GetComponent<LTTweenAnimation>();
    bool ended = true;
    auto replay = [&] {
        if (!ended) return;
        ended = false;
        anim->AnimationReset();
        anim->OnEnd([&ended] { ended = true; });
        anim->Play();
    };
    for (int i = 0; i < 200; ++i) {
        replay();
        scene.engine.Step(kDt);
    }
    benchsupport::AllocationMeter meter;
    uint64_t stepAllocs = 0;
    int64_t stepFrames = 0;
    for (auto _ : state) {
        bool replays = ended;
        replay();
        uint64_t before = benchsupport::AllocationsSoFar().count;
        scene.engine.Step(kDt);
        if (!replays && !ended) {
            stepAllocs += benchsupport::AllocationsSoFar().count - before;
            ++stepFrames;
        }
    }
    meter.Report(state);
    // Frames that only step the running tweens (no reset or play in them).
    state.counters["allocs_per_step_frame"] =
        stepFrames ? static_cast<double>(stepAllocs) / static_cast<double>(stepFrames) : 0.0;
}
BENCHMARK(BM_TweenItemAnimation50);

// The same 50 motions made as tweens directly, made again as the longest one ends.
void BM_DirectTweens50(benchmark::State& state) {
    Scene scene;
    eng::GameObject* root =
        eng::Templates::Instantiate({{"name", "Direct"}, {"components", Json::array()}, {"children", Targets(50, 10)}}, nullptr);
    std::vector<eng::GameObject*> targets;
    for (eng::Transform* child : root->GetTransform()->Children()) targets.push_back(child->GetGameObject());
    int left = 0;
    auto replay = [&] {
        if (left > 0) return;
        for (int i = 0; i < 50; ++i) {
            eng::GameObject* go = targets[static_cast<size_t>(i)];
            auto* rect = static_cast<eng::RectTransform*>(go->GetTransform());
            double seconds = 0.3 + 0.1 * (i % 5);
            tw::Tween* t = nullptr;
            switch (i % 5) {
                case 0:
                    go->GetTransform()->SetLocalPosition({});
                    t = tw::Tweens::LocalPosition(go->GetTransform(), {0, 30, 0}, seconds);
                    break;
                case 1:
                    go->GetComponent<eng::CanvasGroup>()->SetAlpha(0);
                    t = tw::Tweens::GroupAlpha(go->GetComponent<eng::CanvasGroup>(), 1, seconds);
                    break;
                case 2:
                    go->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
                    t = tw::Tweens::Scale(go->GetTransform(), {1, 1, 1}, seconds);
                    break;
                case 3: t = tw::Tweens::LocalRotation(go->GetTransform(), {0, 0, 45}, seconds); break;
                case 4: t = tw::Tweens::GraphicColor(rect, {1, 0.5f, 0, 1}, seconds); break;
            }
            ++left;
            t->Ease(4).OnDone([&left] { --left; });
        }
    };
    for (int i = 0; i < 200; ++i) {
        replay();
        scene.engine.Step(kDt);
    }
    benchsupport::AllocationMeter meter;
    for (auto _ : state) {
        replay();
        scene.engine.Step(kDt);
    }
    meter.Report(state);
}
BENCHMARK(BM_DirectTweens50);

// A page with a 10-item open and a 10-item close animation.
Json Page(const char* key, int first) {
    return {{"name", std::string("Page") + key},
            {"components", {{{"type", "TabViewItem"}, {"fields", {{"KeyName", key}}}}, Animation(10, first, 0),
                            Animation(10, first + 10, 1)}},
            {"children", Targets(20, first)}};
}

// One switch per iteration, from SwitchTab to its callback, frames stepped in between.
void BM_TabSwitch(benchmark::State& state) {
    Scene scene;
    eng::GameObject* root = eng::Templates::Instantiate(
        {{"name", "Group"}, {"components", {{{"type", "TabViewGroup"}}}}, {"children", {Page("A", 100), Page("B", 200)}}},
        nullptr);
    scene.Warm(1);
    auto* group = root->GetComponent<TabViewGroup>();
    bool done = false;
    const Action callBack = [&done] { done = true; };
    bool toA = true;
    int64_t frames = 0;
    auto switchOnce = [&] {
        done = false;
        group->SwitchTab(toA ? "A" : "B", false, luab::LuaRef(), callBack);
        toA = !toA;
        int taken = 0;
        while (!done && taken < 1000) {
            scene.engine.Step(kDt);
            ++taken;
        }
        return taken;
    };
    for (int i = 0; i < 10; ++i) switchOnce();
    benchsupport::AllocationMeter meter;
    for (auto _ : state) frames += switchOnce();
    meter.Report(state);
    state.counters["frames_per_switch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TabSwitch);

}  // namespace
