/*
 * Checks a hexagonal grid of 11 x 11 cells on its own, with no generator involved: neighbour
 * lists, the links between cell records and path nodes, lookup by column and row, and the flags of
 * a record. Each test builds its own GeneratedMap, so a cell changed in one test does not affect
 * another.
 */
#include <gtest/gtest.h>

#include "hexmap/GeneratedMap.h"
#include "hexmap/RandomMapGrid.h"

using namespace GameMain::Runtime;
using base::Vector2;

// Neighbours come in a fixed order: left, right, the two in row y + 1, then the two in row y - 1.
// An even row touches columns x and x + 1 of those rows, an odd row x - 1 and x, so (5, 4) has (6,
// 5) but (5, 5) has (4, 6).
TEST(GridTest, NeighbourListsFollowTheRowRule) {
    const struct {
        Vector2 cell;
        std::vector<Vector2> neighbours;
    } cases[] = {
        {{0, 0}, {{1, 0}, {0, 1}, {1, 1}}},
        {{10, 0}, {{9, 0}, {10, 1}}},
        {{10, 1}, {{9, 1}, {9, 2}, {10, 2}, {9, 0}, {10, 0}}},
        {{5, 5}, {{4, 5}, {6, 5}, {4, 6}, {5, 6}, {4, 4}, {5, 4}}},
        {{5, 4}, {{4, 4}, {6, 4}, {5, 5}, {6, 5}, {5, 3}, {6, 3}}},
        {{20, 20}, {}},
    };
    GeneratedMap map(11, 11);
    std::vector<std::string> logged;
    for (const auto& c : cases) {
        auto got = map.GetRoundIndexByIndex(c.cell, [&](base::LogLevel, const std::string& t) { logged.push_back(t); });
        EXPECT_EQ(got, c.neighbours) << c.cell.x << "," << c.cell.y;
    }
    // Only (20, 20) logs; the shorter lists at the border are normal results.
    EXPECT_EQ(logged, std::vector<std::string>{"[GetRoundIndexByIndex] >> vecList.Count == 0"});
}

TEST(GridTest, GridIsRowMajorWithPackedNodeSlots) {
    GeneratedMap map(11, 11);
    ASSERT_EQ(map.GridDic.size(), 121u);
    EXPECT_EQ(map.GridDic.at_index(0).first, Vector2(0, 0));
    EXPECT_EQ(map.GridDic.at_index(10).first, Vector2(10, 0));
    EXPECT_EQ(map.GridDic.at_index(11).first, Vector2(0, 1));
    EXPECT_EQ(map.GridDic.at_index(120).first, Vector2(10, 10));
    HexNode* corner = map.GetGridHexagonByIndex({0, 0});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->neighbors[0]->index, Vector2(1, 0));
    EXPECT_EQ(corner->neighbors[2]->index, Vector2(1, 1));
    // The missing neighbours leave no gaps: the three that exist fill slots 0 to 2 and the rest
    // stay null.
    for (size_t slot = 3; slot < 6; ++slot) EXPECT_EQ(corner->neighbors[slot], nullptr);
    EXPECT_TRUE(corner->canPass());
    // Even rows sit one unit to the right: x is 2 * 3 + 1 = 7 in row 4 but 2 * 3 = 6 in row 5, and
    // z is twice the row.
    EXPECT_EQ(map.GetGridByIndex({3, 4})->pos, base::Vector3(7, 0, 8));
    EXPECT_EQ(map.GetGridByIndex({3, 5})->pos, base::Vector3(6, 0, 10));
    EXPECT_EQ(map.GetGridHexagonByIndex({3, 5})->pos, base::Vector3(6, 0, 10));
    EXPECT_EQ(map.TreeRoot, Vector2(-1, -1));
}

TEST(GridTest, LookupsOutsideTheGridGiveNothing) {
    GeneratedMap map(11, 11);
    // A fractional key finds nothing; it is not rounded to a cell.
    for (Vector2 key : {Vector2(-1, 0), Vector2(11, 0), Vector2(0, 11), Vector2(2.5f, 3)}) {
        EXPECT_EQ(map.GetGridByIndex(key), nullptr);
        EXPECT_EQ(map.GetGridHexagonByIndex(key), nullptr);
    }
}

TEST(GridTest, RecordFlags) {
    const struct {
        int32_t drawType;
        bool key;
    } cases[] = {{21, false}, {22, true}, {25, true}, {28, true}, {29, true}, {31, false}, {11, false}};
    for (const auto& c : cases) {
        RandomMapGrid g;
        g.drawType = c.drawType;
        EXPECT_EQ(g.IsKey(), c.key) << c.drawType;
    }
    GeneratedMap map(11, 11);
    RandomMapGrid& g = map.Cell(12);
    g.drawType = 23;
    g.showFog = 1;
    g.mapKeyID = 5;
    g.sprite = 3;
    g.loadCode = true;
    g.mediaType = RandomMapMediaType::PASS;
    g.hex->setCanPass(false);
    EXPECT_TRUE(g.IsBoss());
    EXPECT_TRUE(g.IsFog());
    g.CloseKeyObj();
    EXPECT_TRUE(g.IsPass());
    EXPECT_TRUE(g.hex->canPass());
    // Closed again, so that the check after Reset cannot pass on what CloseKeyObj did.
    g.hex->setCanPass(false);
    g.Reset();
    EXPECT_EQ(g.drawType, 0);
    EXPECT_EQ(g.showFog, 0);
    EXPECT_EQ(g.mapKeyID, 0);
    EXPECT_EQ(g.sprite, 0);
    EXPECT_FALSE(g.loadCode);
    EXPECT_EQ(g.mediaType, RandomMapMediaType::GRID);
    EXPECT_TRUE(g.hex->canPass());
    EXPECT_EQ(g.pos, GeneratedMap::GridPosition({1, 1}));
}
