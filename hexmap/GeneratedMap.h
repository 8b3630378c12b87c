#pragma once
#include <memory>
#include <vector>

#include "hexmap/HexNode.h"
#include "hexmap/RandomMapGrid.h"
#include "hexmap/RandomMapLog.h"
#include "platform/base/OrderedMap.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace GameMain::Runtime {

// A cell grid with its node graph: the cells in row-major order, each record with its node
// linked to its neighbours. The generator fills one per map; the previous one is untouched.
class GeneratedMap {
public:
    static constexpr float GRID_X_OFFSET = 1;
    static constexpr float GRID_X_WIDTH = 2;
    static constexpr float GRID_Z_HEIGHT = 2;

    GeneratedMap(int gridXNum, int gridZNum);

    int GridXNum() const { return m_GridXNum; }
    int GridZNum() const { return m_GridZNum; }

    // Null when the key is not a cell of this grid.
    std::shared_ptr<RandomMapGrid> GetGridByIndex(base::Vector2 key) const;
    HexNode* GetGridHexagonByIndex(base::Vector2 key) const;
    // Neighbour keys in slot order; logs and returns empty for a cell without neighbours.
    std::vector<base::Vector2> GetRoundIndexByIndex(base::Vector2 key, const RandomMapLog& log = {}) const;
    // Even rows are shifted by xOffset along x.
    static base::Vector3 GridPosition(base::Vector2 key, float xOffset = GRID_X_OFFSET, float xWidth = GRID_X_WIDTH,
                                      float zHeight = GRID_Z_HEIGHT);
    static std::vector<base::Vector2> RoundIndexByIndex(base::Vector2 key, int gridXNum, int gridZNum);

    // Row-major position of a key, -1 outside the grid.
    int CellOf(base::Vector2 key) const;
    HexNode* Node(int cell) const { return &(*m_Nodes)[static_cast<size_t>(cell)]; }
    RandomMapGrid& Cell(int cell) const { return *GridDic.at_index(static_cast<size_t>(cell)).second; }
    int CellCount() const { return m_GridXNum * m_GridZNum; }

    base::OrderedMap<base::Vector2, std::shared_ptr<RandomMapGrid>> GridDic;
    // The birth cell; (-1, -1) until a generation sets it.
    base::Vector2 TreeRoot{-1, -1};
    // Attempts the generation took.
    int attempts = 0;

private:
    int m_GridXNum;
    int m_GridZNum;
    std::shared_ptr<std::vector<HexNode>> m_Nodes;
};

}  // namespace GameMain::Runtime
