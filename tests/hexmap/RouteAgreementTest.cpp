// The generator measures and finds its routes on its own pass flags, by whole breadth-first
// layers; they must be exactly the route finder's over the same nodes.
#include <gtest/gtest.h>

#include <algorithm>

#include "hexmap/HexManager.h"
#include "hexmap/MapGenerator.h"
#include "platform/engine/Random.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;

namespace {

class RouteAgreementTest : public ::testing::Test {
protected:
    // Blocks about percent of the cells (of the nodes, then read by Begin).
    void Scatter(int percent) {
        for (int c = 0; c < map.CellCount(); ++c) map.Node(c)->setCanPass(random.Range(0, 100) >= percent);
        generator.Begin(map, random, config);
    }
    int Cell() { return random.Range(0, map.CellCount()); }
    std::vector<int> Route(int from, int to) {
        std::vector<int> cells;
        for (HexNode* n : HexManager::searchRoute(map.Node(from), map.Node(to))) cells.push_back(n->cell);
        return cells;
    }

    RandomMapConfig config = hexmap_test::StandardConfig();
    GeneratedMap map{11, 11};
    eng::Random random{2024};
    MapGenerator generator;
};

}  // namespace

TEST_F(RouteAgreementTest, DistancesAreTheRouteCounts) {
    for (int percent : {0, 25, 45, 70}) {
        for (int pattern = 0; pattern < 20; ++pattern) {
            Scatter(percent);
            for (int i = 0; i < 60; ++i) {
                const int a = Cell();
                const int b = i % 10 == 0 ? a : Cell();  // a cell to itself too
                ASSERT_EQ(generator.GetGridDis(a, b), static_cast<int>(Route(a, b).size())) << a << " -> " << b << " at " << percent;
            }
        }
    }
}

TEST_F(RouteAgreementTest, MinPathIsTheFirstShortestRouteFinderRoute) {
    for (int percent : {10, 30, 50}) {
        for (int pattern = 0; pattern < 40; ++pattern) {
            Scatter(percent);
            // Two small disjoint groups of cells close to each other.
            const int a0 = Cell();
            std::vector<int> self{a0};
            std::vector<int> target;
            for (int n : generator.Neighbours(a0)) {
                if (self.size() < 3 && random.Range(0, 2) == 0) self.push_back(n);
            }
            for (int tries = 0; target.size() < 3 && tries < 40; ++tries) {
                const int c = std::clamp(a0 + random.Range(-25, 26), 0, map.CellCount() - 1);
                if (std::find(self.begin(), self.end(), c) == self.end() && std::find(target.begin(), target.end(), c) == target.end())
                    target.push_back(c);
            }
            // The rule as the route finder gives it: over self then target in order, keep a
            // route of at most five cells when it is strictly shorter than the one kept.
            std::vector<int> expected;
            for (int a : self) {
                for (int t : target) {
                    auto route = Route(a, t);
                    const size_t bound = expected.empty() ? RandomMapPath::kMaxCells : expected.size() - 1;
                    if (!route.empty() && route.size() <= bound) expected = route;
                }
            }
            const RandomMapPath got = generator.FindMinPath(self, target, 1, 2);
            ASSERT_EQ(got.count, static_cast<int>(expected.size()));
            ASSERT_EQ(std::vector<int>(got.cells.begin(), got.cells.begin() + got.count), expected);
            if (got.HasRoute()) {
                EXPECT_EQ(got.dis, got.count - 2);
                EXPECT_EQ(got.startOwner, 1);
                EXPECT_EQ(got.endOwner, 2);
            }
        }
    }
}

TEST_F(RouteAgreementTest, PassFlagsReachTheNodesWhenApplied) {
    Scatter(0);
    generator.SetPass(5, false);
    EXPECT_FALSE(generator.IsPass(5));
    EXPECT_TRUE(map.Node(5)->canPass());  // not yet written back
    generator.ApplyPassFlags();
    EXPECT_FALSE(map.Node(5)->canPass());
    EXPECT_TRUE(map.Node(6)->canPass());
}
