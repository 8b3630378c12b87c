/*
 * A plain record with no behaviour of its own: nothing here ties the flat lists, the nested lists
 * and the shapes together, so code that changes one has to keep the others in step.
 */
#pragma once
#include <vector>

#include "hexmap/RandomMapBanBlockTogather.h"
#include "hexmap/RandomMapEnums.h"

namespace GameMain::Runtime {

// A connected group of blocked cells, split by what it borders.
struct RandomMapBanBlock {
    std::vector<int> gridIndexList;
    std::vector<int> firstLayerIndexList;
    std::vector<int> secondLayerIndexList;
    std::vector<int> thirdLayerIndexList;
    std::vector<std::vector<int>> firstLayer;
    std::vector<std::vector<int>> secondLayer;
    std::vector<std::vector<int>> thirdLayer;
    bool loadCode = false;
    std::vector<int> connect;
    // NONE is -1, so a group not yet classified stays distinct from BOARD, which is 0.
    RandomMapBanBlockType banType = RandomMapBanBlockType::NONE;
    std::vector<RandomMapBanBlockTogather> together;
};

}  // namespace GameMain::Runtime
