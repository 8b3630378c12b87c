/*
 * Runs single steps of the map generator on an 11 x 11 grid and compares their intermediate state
 * with values worked out by hand. The fixture calls Begin to bind the generator to a map, a random
 * source and a configuration; a test that needs another source calls Begin again before its first
 * step. Steps build on what earlier ones left in the generator, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hexmap/MapGenerator.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;
using hexmap_test::ScriptedRandom;

namespace {

// A generator bound to a fresh grid and a scripted random source, for one step at a time.
struct MapStepsFixture {
    // Begin is called in the body, when all members exist, since it is handed the map, the source
    // and the configuration of this same object.
    explicit MapStepsFixture(std::vector<int> draws) : random(std::move(draws)) {
        generator.Begin(map, random, config);
    }
    RandomMapConfig config = hexmap_test::StandardConfig();
    GeneratedMap map{11, 11};
    ScriptedRandom random;
    MapGenerator generator;
};

// UnitDic holds the numbers of the units, so each one is looked up through Unit to read its type.
int CountType(MapGenerator& g, RandomMapUnitType type) {
    return static_cast<int>(std::count_if(g.UnitDic.begin(), g.UnitDic.end(), [&](int k) { return g.Unit(k).unitType == type; }));
}

}  // namespace

TEST(MapStepsTest, GetRandomListRedrawsTakenValues) {
    // The second 3 is already taken and is drawn again, so two results cost three draws.
    MapStepsFixture f({3, 3, 7});
    EXPECT_EQ(f.generator.GetRandomList(0, 12, 2), (std::vector<int>{3, 7}));
    EXPECT_EQ(f.random.calls.size(), 3u);
    // Three different values cannot come from the two in [0, 2). The call gives an empty list
    // without drawing, where redrawing would never end.
    EXPECT_TRUE(f.generator.GetRandomList(0, 2, 3).empty());
    EXPECT_EQ(f.random.calls.size(), 3u);
}

TEST(MapStepsTest, KeyUnitsFollowTheFourDraws) {
    MapStepsFixture f({0, 1, 1, 0});
    f.generator.InitSplit();
    // The keys keep the order of the draws; the other 12 of the 16 units go into SplitOtherList.
    EXPECT_EQ(f.generator.SplitKeyList, (std::vector<int>{1, 7, 13, 11}));
    EXPECT_EQ(f.generator.SplitOtherList.size(), 12u);
    // Unit 5 (column 1, row 1) starts at cell (3, 3).
    EXPECT_EQ(f.generator.SplitDic[5][1], MapGenerator::Cell(3, 4));
    EXPECT_EQ(f.generator.SplitDic[5][3], MapGenerator::Cell(4, 4));
}

TEST(MapStepsTest, AlwaysTwelveTwoCellAndTwoThreeCellUnits) {
    // Every [2, 4) draw gives `kind`; other draws count up through their range.
    struct KindSource final : base::IRandomSource {
        int kind = 2;
        int next = 0;
        int Range(int a, int b) override {
            // Counting up gives a new value on each call, so that a draw for distinct values comes
            // to an end. For [0, 12) with next at 13 the result is 13 % 12 = 1.
            if (a == 2 && b == 4) return kind;
            return a >= b ? a : a + next++ % (b - a);
        }
    };
    for (int kind : {2, 3}) {
        MapStepsFixture f({});
        KindSource source;
        source.kind = kind;
        f.generator.Begin(f.map, source, f.config);
        f.generator.InitSplit();
        f.generator.RandomUnit();
        // Whichever kind is drawn each time, the totals must come out the same.
        EXPECT_EQ(CountType(f.generator, RandomMapUnitType::TWO), 12) << kind;
        EXPECT_EQ(CountType(f.generator, RandomMapUnitType::THREE), 2) << kind;
    }
}

TEST(MapStepsTest, UnitOrderAndClosedCellsAfterStepOne) {
    MapStepsFixture f({});
    eng::Random random(11);
    f.generator.Begin(f.map, random, f.config);
    f.generator.ResetHexagon();
    f.generator.StepFirst();
    f.generator.FillThreeSpecialUnit();
    f.generator.CreateThreeSpecialUnit();
    f.generator.SetThreeSpecialUnitNotCanPass();
    auto& g = f.generator;
    ASSERT_EQ(g.UnitDic.size(), 16u);
    // The 16 units are listed as the 4 key units first, then 10 in ascending order, then the 2
    // special ones.
    EXPECT_TRUE(std::equal(g.SplitKeyList.begin(), g.SplitKeyList.end(), g.UnitDic.begin()));
    EXPECT_TRUE(std::equal(g.threeSpecialIndex.begin(), g.threeSpecialIndex.end(), g.UnitDic.end() - 2));
    EXPECT_TRUE(std::is_sorted(g.UnitDic.begin() + 4, g.UnitDic.end() - 2));
    // Works out the expected closed cells separately: the cells of each unit, plus the ring around
    // each special unit. The last loop compares both ways, so a cell closed without need fails as
    // well.
    std::vector<bool> closed(121, false);
    for (int k : g.UnitDic) {
        for (int c : g.Unit(k).gridIndexList) closed[static_cast<size_t>(c)] = true;
    }
    for (int k : g.ThreeSpecialUnitDic) {
        for (int c : g.GetRoundIndexByIndexList(g.Unit(k).gridIndexList)) closed[static_cast<size_t>(c)] = true;
    }
    for (int c = 0; c < 121; ++c) EXPECT_EQ(g.IsPass(c), !closed[static_cast<size_t>(c)]) << c;
}

TEST(MapStepsTest, FacingUnitsAcrossAGapPairWithOneCellBetween) {
    MapStepsFixture f({});
    auto& g = f.generator;
    g.ResetHexagon();
    // Units 0 and 1 of row 0 face each other across gap column 2.
    for (int k : {0, 1}) {
        RandomMapUnit& u = g.Unit(k);
        // Clears earlier match results before the unit is set up by hand, as the steps that
        // normally fill it are not run here.
        u.MatchReset();
        u.unitIndex = k;
        u.gridIndexList = k == 0 ? std::vector<int>{MapGenerator::Cell(1, 0), MapGenerator::Cell(1, 1)}
                                 : std::vector<int>{MapGenerator::Cell(3, 0), MapGenerator::Cell(3, 1)};
        for (int c : u.gridIndexList) g.SetPass(c, false);
        g.UnitDic.push_back(k);
    }
    ASSERT_TRUE(g.StepThird());
    const RandomMapUnit& a = g.Unit(0);
    EXPECT_EQ(a.matchIndex, 1);
    EXPECT_EQ(a.matchPath.dis, 1);
    EXPECT_EQ(a.pathX, 1);
    EXPECT_EQ(a.unitWeight, 664 - 73);
    // The pair is listed once, under its first unit, although both units take part.
    EXPECT_EQ(g.MatchUnitIndexList, std::vector<int>{0});
    ASSERT_EQ(g.UnitPath.size(), 1u);
    // A cell number modulo 11 is its column, so the joining cell lies in gap column 2; its row is
    // left open.
    EXPECT_EQ(g.UnitPath[0] % 11, 2);
}

// The expected counts fit n * modeArg / 10 rounded up: 3 * 0.5 = 1.5 gives 2. For 25 and 6 the
// exact product is 15, but 0.6 in float32 is slightly larger, the product lands just above 15 and
// rounds up to 16. In double precision the result would be 15.
TEST(MapStepsTest, ModeOneCountIsComputedInFloat32) {
    const struct {
        int n, modeArg, k;
    } cases[] = {{3, 5, 2}, {3, 0, 0}, {5, 2, 1}, {10, 1, 1}, {10, 3, 3}, {25, 6, 16}};
    for (const auto& c : cases) {
        MapStepsFixture f({});
        std::vector<int> cells;
        for (int i = 0; i < c.n; ++i) cells.push_back(i);
        // Scripted draws run dry to 0, so count distinct picks by redraws: use a real stream.
        eng::Random random(1);
        f.generator.Begin(f.map, random, f.config);
        f.generator.CodeCells(cells, RandomMapDrawCodeMode{1, c.modeArg, 9});
        int coded = 0;
        // A cell counts as coded only if it has both the sprite passed in the mode and the
        // loadCode flag.
        for (int i = 0; i < c.n; ++i) coded += f.map.Cell(i).sprite == 9 && f.map.Cell(i).loadCode;
        EXPECT_EQ(coded, c.k) << c.n << " x " << c.modeArg;
    }
}

TEST(MapStepsTest, ShapeFindersTakeRhomboidsBeforeTriangles) {
    MapStepsFixture f({});
    // Row 2 (even) cells 2 and 3 over row 1 cells 2 and 3: RHOMBOID1 anchored at (2,2) with
    // lower-left (2,1) and lower-right (3,1); (4,1) then forms no triangle on its own.
    std::vector<int> list = {MapGenerator::Cell(2, 2), MapGenerator::Cell(3, 2), MapGenerator::Cell(2, 1), MapGenerator::Cell(3, 1),
                             MapGenerator::Cell(4, 1)};
    // FindShapes takes the cells it uses out of the list it is given, so the order of the calls
    // decides which shape gets a cell. Here four of the five go to the rhomboid.
    auto rhomboids = f.generator.FindShapes(list, TogatherType::RHOMBOID1);
    ASSERT_EQ(rhomboids.size(), 1u);
    EXPECT_EQ(rhomboids[0].list.front(), MapGenerator::Cell(2, 2));
    EXPECT_EQ(list, std::vector<int>{MapGenerator::Cell(4, 1)});
    EXPECT_TRUE(f.generator.FindShapes(list, TogatherType::TRIANGLE1).empty());

    std::vector<int> triangle = {MapGenerator::Cell(5, 3), MapGenerator::Cell(4, 2), MapGenerator::Cell(5, 2)};
    auto found = f.generator.FindShapes(triangle, TogatherType::TRIANGLE1);  // odd row: lower cells (4,2), (5,2)
    ASSERT_EQ(found.size(), 1u);
    // The anchor comes first, then the lower left and the lower right cell.
    EXPECT_EQ(found[0].list, (std::vector<int>{MapGenerator::Cell(5, 3), MapGenerator::Cell(4, 2), MapGenerator::Cell(5, 2)}));
}

TEST(MapStepsTest, NearestCellSkipsCandidatesWithoutARoute) {
    MapStepsFixture f({});
    auto& g = f.generator;
    // With all cells closed, a route exists only between direct neighbours, because a closed
    // target may still be entered from the cell beside it.
    for (int c = 0; c < 121; ++c) g.SetPass(c, false);
    // (0,0) has no route to (5,5); (4,5) is next to it.
    EXPECT_EQ(g.GetIndexListToIndexMinDis({MapGenerator::Cell(0, 0), MapGenerator::Cell(4, 5)}, MapGenerator::Cell(5, 5)),
              MapGenerator::Cell(4, 5));
    EXPECT_EQ(g.GetIndexListToIndexMinDis({MapGenerator::Cell(0, 0)}, MapGenerator::Cell(5, 5)), -1);
    EXPECT_EQ(g.GetIndexListToIndexMinDis({}, MapGenerator::Cell(5, 5)), -1);
    // Without a route this search gives 0 and not -1, and 0 is also the number of cell (0, 0).
    EXPECT_EQ(g.GetIndexListToIndexMaxDis({MapGenerator::Cell(0, 0)}, MapGenerator::Cell(5, 5)), 0);
}
