/*
 * Times hex map generation and route finding. Two benchmarks run one MapGenerator over consecutive
 * seeds: one collects a time and an attempt count per map, the other compares the heap in use
 * before and after a long run. The two route benchmarks share a constant fixture, a map from seed
 * 42 with 1,024 start and goal pairs, and take the pairs in the same order, so the library's
 * search and the plain one answer the same questions.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "hexmap/HexManager.h"
#include "hexmap/MapGenerator.h"
#include "platform/engine/Random.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;

namespace {

// Per-map times over many seeds: median, p99 and the mean attempts per map.
void BM_CreateMap(benchmark::State& state) {
    const RandomMapConfig config = hexmap_test::StandardConfig();
    MapGenerator generator;
    std::vector<double> micros;
    long attempts = 0;
    // Seeds restart at 0 on each call, so with the iteration count fixed at 2,000 every run times
    // the same maps.
    int32_t seed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto map = generator.CreateMap(&config, seed++);
        // Each map is timed by itself because the median and p99 need single samples; the
        // library's own timing gives only a total over the loop.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        attempts += map->attempts;
        benchmark::DoNotOptimize(map);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    // Multiplying first matters in integers, as 99 / 100 alone is 0. With 2,000 samples the index
    // is 1980, which leaves 19 slower maps above it.
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["mean_attempts"] = static_cast<double>(attempts) / static_cast<double>(micros.size());
}
BENCHMARK(BM_CreateMap)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Heap in use after 1,000 maps and after 10,000 more: the difference must stay near 0.
void BM_CreateMapHeapGrowth(benchmark::State& state) {
    const RandomMapConfig config = hexmap_test::StandardConfig();
    MapGenerator generator;
    double growth = 0;
    for (auto _ : state) {
        // These maps warm up the allocator and the generator before the first reading, so memory
        // taken once and kept is not counted as growth.
        for (int32_t seed = 0; seed < 1000; ++seed) generator.CreateMap(&config, seed);
        const size_t before = mallinfo2().uordblks;
        for (int32_t seed = 1000; seed < 11000; ++seed) generator.CreateMap(&config, seed);
        const size_t after = mallinfo2().uordblks;
        // Converted before subtracting: size_t would wrap to a huge number if the heap had shrunk.
        growth = static_cast<double>(after) - static_cast<double>(before);
    }
    state.counters["heap_growth_bytes"] = growth;
}
BENCHMARK(BM_CreateMapHeapGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// Random cell pairs on a generated map's walkable cells, for the route finder and a plain
// breadth-first search over the same nodes.
struct RouteFixture {
    // Held here because the pairs are raw node pointers obtained from this map.
    std::shared_ptr<GeneratedMap> map;
    std::vector<std::pair<HexNode*, HexNode*>> pairs;
    RouteFixture() {
        const RandomMapConfig config = hexmap_test::StandardConfig();
        MapGenerator generator;
        map = generator.CreateMap(&config, 42);
        std::vector<HexNode*> walkable;
        for (int c = 0; c < map->CellCount(); ++c) {
            if (map->Node(c)->canPass()) walkable.push_back(map->Node(c));
        }
        eng::Random random(7);
        for (int i = 0; i < 1024; ++i) {
            int n = static_cast<int>(walkable.size());
            // The two ends are drawn independently, so a pair may name the same cell twice; the
            // plain search then gives a route of that one cell.
            pairs.emplace_back(walkable[static_cast<size_t>(random.Range(0, n))], walkable[static_cast<size_t>(random.Range(0, n))]);
        }
    }
};

// Built before the benchmarks run.
const RouteFixture g_Routes;
const RouteFixture& Routes() { return g_Routes; }

void BM_SearchRoute(benchmark::State& state) {
    const auto& f = Routes();
    std::vector<HexNode*> route;
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: iteration 1024 takes pair 0 again. It works
        // only while the number of pairs is 1,024, a power of two.
        auto [a, b] = f.pairs[i++ & 1023];
        HexManager::searchRoute(a, b, route);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_SearchRoute);

void BM_PlainBfs(benchmark::State& state) {
    const auto& f = Routes();
    const int cells = f.map->CellCount();
    // Serves as visited mark and back link at once: -1 for a cell not reached, else the cell it
    // was reached from.
    std::vector<int> from(static_cast<size_t>(cells));
    // A plain array with no wrap-around is enough, since a cell is marked before it is queued and
    // so enters at most once.
    std::vector<int> queue(static_cast<size_t>(cells));
    std::vector<HexNode*> route;
    size_t i = 0;
    for (auto _ : state) {
        auto [a, b] = f.pairs[i++ & 1023];
        std::fill(from.begin(), from.end(), -1);
        size_t head = 0, tail = 0;
        queue[tail++] = a->cell;
        // The start is its own predecessor, which keeps the search from entering it again.
        from[static_cast<size_t>(a->cell)] = a->cell;
        route.clear();
        while (head < tail) {
            HexNode* h = f.map->Node(queue[head++]);
            if (h == b) break;
            for (HexNode* n : h->neighbors) {
                // Skips missing neighbours, cells already reached and blocked cells. The goal is
                // exempt from the last test, so a route may end on a blocked cell but not pass
                // through one.
                if (n == nullptr || from[static_cast<size_t>(n->cell)] >= 0 || (!n->passFlag && n != b)) continue;
                from[static_cast<size_t>(n->cell)] = h->cell;
                queue[tail++] = n->cell;
            }
        }
        // An unreachable goal still holds -1 here, and the route stays empty.
        if (from[static_cast<size_t>(b->cell)] >= 0) {
            // Follows the links from goal to start, so the cells come out backwards and are
            // reversed below.
            for (int c = b->cell;; c = from[static_cast<size_t>(c)]) {
                route.push_back(f.map->Node(c));
                if (c == a->cell) break;
            }
            std::reverse(route.begin(), route.end());
        }
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_PlainBfs);

}  // namespace
