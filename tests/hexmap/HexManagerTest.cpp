/*
 * Checks the route search over path nodes: which cells may be crossed, which of several equal
 * routes wins, and what remains on the nodes between searches. Tests close cells through At and
 * compare the result of Route, which turns the returned nodes into column and row pairs. The
 * fixture is built anew for each test, so closed cells do not carry over.
 */
#include <gtest/gtest.h>

#include "hexmap/GeneratedMap.h"
#include "hexmap/HexManager.h"

using namespace GameMain::Runtime;
using base::Vector2;

namespace {

// A 5 x 5 grid is enough for every route rule.
class HexManagerTest : public ::testing::Test {
protected:
    GeneratedMap map{5, 5};
    HexNode* At(float x, float y) { return map.GetGridHexagonByIndex({x, y}); }
    std::vector<Vector2> Route(HexNode* from, HexNode* to) {
        std::vector<Vector2> keys;
        for (HexNode* h : HexManager::searchRoute(from, to)) keys.push_back(h->index);
        return keys;
    }
};

}  // namespace

TEST_F(HexManagerTest, AdjacentBlockedTargetGivesTwoNodes) {
    // A closed target can still be reached from the cell next to it.
    At(1, 0)->setCanPass(false);
    EXPECT_EQ(Route(At(0, 0), At(1, 0)), (std::vector<Vector2>{{0, 0}, {1, 0}}));
}

TEST_F(HexManagerTest, EnclosedTargetGivesNoRoute) {
    // The loop does not check for null, so the cell must have all six neighbours; (2, 2) does, a
    // border cell would not.
    for (HexNode* n : At(2, 2)->neighbors) n->setCanPass(false);
    EXPECT_TRUE(Route(At(0, 0), At(2, 2)).empty());
    EXPECT_TRUE(Route(nullptr, At(2, 2)).empty());
    EXPECT_TRUE(Route(At(0, 0), nullptr).empty());
}

TEST_F(HexManagerTest, DetourHasTheBreadthFirstLengthAndSlotOrderTieBreak) {
    // (0,2) to (2,2) straight through (1,2); blocked, the route goes over row 3, whose
    // slots come before those of row 1.
    EXPECT_EQ(Route(At(0, 2), At(2, 2)), (std::vector<Vector2>{{0, 2}, {1, 2}, {2, 2}}));
    At(1, 2)->setCanPass(false);
    EXPECT_EQ(Route(At(0, 2), At(2, 2)), (std::vector<Vector2>{{0, 2}, {1, 3}, {2, 3}, {2, 2}}));
    At(1, 3)->setCanPass(false);
    EXPECT_EQ(Route(At(0, 2), At(2, 2)), (std::vector<Vector2>{{0, 2}, {1, 1}, {2, 1}, {2, 2}}));
}

TEST_F(HexManagerTest, RouteToItself) {
    EXPECT_EQ(Route(At(2, 2), At(2, 2)), (std::vector<Vector2>{{2, 2}}));
    // With the whole ring closed, even the route from a cell to itself is empty.
    for (HexNode* n : At(2, 2)->neighbors) n->setCanPass(false);
    EXPECT_TRUE(Route(At(2, 2), At(2, 2)).empty());
}

TEST_F(HexManagerTest, StaleFathersDoNotLeakIntoTheNextSearch) {
    // Four diagonal steps lead from (0, 0) to (2, 4) and two more along the row to (4, 4): six
    // steps, seven nodes. The searches below run over the same nodes.
    EXPECT_EQ(Route(At(0, 0), At(4, 4)).size(), 7u);
    auto second = Route(At(4, 0), At(3, 0));
    EXPECT_EQ(second, (std::vector<Vector2>{{4, 0}, {3, 0}}));
    EXPECT_EQ(Route(At(0, 4), At(4, 4)).size(), 5u);
}
