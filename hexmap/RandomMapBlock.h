#pragma once
#include <vector>

#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapPath.h"

namespace GameMain::Runtime {

// A pair of units with their connection, or a special unit: one node of the block tree.
struct RandomMapBlock {
    int blockIndex = 0;
    RandomMapBlockType blockType = RandomMapBlockType::TREE_ROOT;
    std::vector<int> gridIndexList;
    std::vector<int> gridExtIndexList;  // cells added by growth; empty when none
    std::vector<int> roundIndexList;
    bool loadCode = false;
    int blockWeight = 0;
    int pathX = 0;
    int pathY = 0;
    int pathZ = 0;
    bool matchRoot = false;
    bool matchLeft = false;
    bool matchRight = false;
    int matchRootIndex = 0;
    int matchLeftIndex = 0;
    int matchRightIndex = 0;
    RandomMapPath matchRootPath;
    RandomMapPath matchLeftPath;
    RandomMapPath matchRightPath;
    std::vector<RandomMapPath> pathList;
    // Positions in pathList of the candidates with 1, 2 and 3 cells between.
    std::vector<int> pathXList;
    std::vector<int> pathYList;
    std::vector<int> pathZList;

    bool Placed() const { return matchRoot || matchLeft || matchRight; }
    void MatchReset() {
        pathX = pathY = pathZ = 0;
        blockWeight = 0;
        pathList.clear();
        pathXList.clear();
        pathYList.clear();
        pathZList.clear();
    }
};

}  // namespace GameMain::Runtime
