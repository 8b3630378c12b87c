// Skin::Repack of 50 attachments of seeded sizes 16 to 128 pixels against a plain copy of the
// same skin. "areaRatio" is the packed texture's area over the sum of the regions' areas.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/skeleton/Skin.h"
#include "tests/support/EngineHarness.h"

namespace {

struct World {
    // Declared first so that the harness is up before the material and texture are created.
    testsupport::EngineHarness harness;
    skel::Skin skin{"bench"};
    std::shared_ptr<eng::Material> source = eng::Material::Create("atlas");
    double regionArea = 0;

    World() {
        auto texture = eng::Texture::Create(1024, 1024, "atlas");
        // The fixed seed repeats the same sizes in each run of a build, keeping areaRatio
        // comparable.
        std::mt19937 random(20270104);
        std::uniform_int_distribution<int> side(16, 128);
        for (int i = 0; i < 50; ++i) {
            base::Rect region(0, 0, static_cast<float>(side(random)), static_cast<float>(side(random)));
            regionArea += static_cast<double>(region.width) * region.height;
            // The names a0 to a49 are all different, so no attachment replaces another although i
            // % 8 repeats.
            skin.SetAttachment(i % 8, "a" + std::to_string(i), skel::Attachment{"a", region, texture, source, false});
        }
    }
};

World& TheWorld() {
    // Built on the first call and shared by both benchmarks; it is never deleted, so no teardown
    // runs at exit.
    static World* world = new World();
    return *world;
}

void BM_SkinRepack(benchmark::State& state) {
    World& w = TheWorld();
    double area = 0;
    for (auto _ : state) {
        auto packed = w.skin.Repack("Repacked skin", 1024, 2, w.source);
        area = static_cast<double>(packed->texture->Width()) * packed->texture->Height();
        benchmark::DoNotOptimize(packed);
    }
    // Uses the last iteration's texture; a ratio of 2.0 would mean that the regions fill half of
    // it.
    state.counters["areaRatio"] = area / w.regionArea;
}
BENCHMARK(BM_SkinRepack);

void BM_SkinCopy(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        // The copy dies at the end of each iteration, so its destruction is timed too.
        skel::Skin copy = w.skin;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_SkinCopy);

}  // namespace
