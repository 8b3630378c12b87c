#pragma once
#include <vector>

#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapPath.h"
#include "platform/base/Vector2.h"

namespace GameMain::Runtime {

// A cluster of two or three cells that the pairing joins to another one. Cells are row-major
// cell numbers of the grid.
struct RandomMapUnit {
    base::Vector2 unitVectorIndex;
    int unitIndex = 0;
    RandomMapUnitType unitType = RandomMapUnitType::TWO;
    std::vector<int> gridIndexList;
    std::vector<int> roundIndexList;
    int unitWeight = 0;
    int pathX = 0;
    int pathY = 0;
    int pathZ = 0;
    bool match = false;
    int matchIndex = 0;
    RandomMapPath matchPath;
    std::vector<RandomMapPath> pathList;
    // Positions in pathList of the candidates with 1, 2 and 3 cells between.
    std::vector<int> pathXList;
    std::vector<int> pathYList;
    std::vector<int> pathZList;

    void MatchReset() {
        matchIndex = 0;
        pathX = pathY = pathZ = 0;
        unitWeight = 0;
        matchPath = {};
        match = false;
        pathList.clear();
        pathXList.clear();
        pathYList.clear();
        pathZList.clear();
    }
};

}  // namespace GameMain::Runtime
