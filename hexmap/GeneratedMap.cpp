/*
 * Builds a hexagonal grid in two passes: first the nodes and their records, then the links between
 * neighbours. A cell number, y * width + x, indexes both the node vector and the insertion order
 * of GridDic, so the two must be filled in the same order. Lookups by key go through the
 * dictionary for records and through CellOf for nodes.
 */
#include "hexmap/GeneratedMap.h"

#include <cmath>

namespace GameMain::Runtime {

// A negative size counts as 0 and gives an empty grid.
GeneratedMap::GeneratedMap(int gridXNum, int gridZNum)
    : m_GridXNum(gridXNum > 0 ? gridXNum : 0), m_GridZNum(gridZNum > 0 ? gridZNum : 0) {
    const int count = m_GridXNum * m_GridZNum;
    // Sized once and not grown afterwards, because records and neighbour links hold addresses
    // inside this vector.
    m_Nodes = std::make_shared<std::vector<HexNode>>(static_cast<size_t>(count));
    GridDic.reserve(static_cast<size_t>(count));
    for (int y = 0; y < m_GridZNum; ++y) {
        for (int x = 0; x < m_GridXNum; ++x) {
            base::Vector2 key(static_cast<float>(x), static_cast<float>(y));
            auto record = std::make_shared<RandomMapGrid>(key, GridPosition(key));
            int cell = y * m_GridXNum + x;
            HexNode& node = (*m_Nodes)[static_cast<size_t>(cell)];
            node.setIndex(key);
            node.pos = record->pos;
            node.cell = cell;
            node.setCanPass(true);
            // The pointer aims at one node but shares ownership of the whole vector, so a record
            // that outlives the map keeps its node and that node's neighbours alive.
            record->hex = std::shared_ptr<HexNode>(m_Nodes, &node);
            GridDic.insert(key, std::move(record));
        }
    }
    for (int cell = 0; cell < count; ++cell) {
        HexNode& node = (*m_Nodes)[static_cast<size_t>(cell)];
        size_t slot = 0;
        // Border cells have fewer than six neighbours, and these are packed from slot 0, so a slot
        // number does not stand for a fixed direction.
        for (base::Vector2 n : RoundIndexByIndex(node.index, m_GridXNum, m_GridZNum)) node.neighbors[slot++] = Node(CellOf(n));
    }
}

base::Vector3 GeneratedMap::GridPosition(base::Vector2 key, float xOffset, float xWidth, float zHeight) {
    float x = key.x * xWidth;
    // With the defaults, key (2, 0) lies at x = 2 * 2 + 1 = 5, and (2, 1) at x = 4, z = 2.
    if (static_cast<int>(key.y) % 2 == 0) x += xOffset;
    return {x, 0, key.y * zHeight};
}

std::vector<base::Vector2> GeneratedMap::RoundIndexByIndex(base::Vector2 key, int gridXNum, int gridZNum) {
    const float x = key.x;
    const float y = key.y;
    const bool odd = static_cast<int>(y) % 2 != 0;
    // Even rows sit half a cell further along x, so their neighbours in the rows above and below
    // are at x and x + 1; for odd rows they are at x - 1 and x. In a grid of at least 2 by 2, key
    // (0, 0) keeps (1, 0), (0, 1) and (1, 1).
    const base::Vector2 candidates[6] = {
        {x - 1, y},
        {x + 1, y},
        odd ? base::Vector2{x - 1, y + 1} : base::Vector2{x, y + 1},
        odd ? base::Vector2{x, y + 1} : base::Vector2{x + 1, y + 1},
        odd ? base::Vector2{x - 1, y - 1} : base::Vector2{x, y - 1},
        odd ? base::Vector2{x, y - 1} : base::Vector2{x + 1, y - 1},
    };
    std::vector<base::Vector2> list;
    for (base::Vector2 c : candidates) {
        if (c.x >= 0 && c.x < static_cast<float>(gridXNum) && c.y >= 0 && c.y < static_cast<float>(gridZNum)) list.push_back(c);
    }
    return list;
}

std::vector<base::Vector2> GeneratedMap::GetRoundIndexByIndex(base::Vector2 key, const RandomMapLog& log) const {
    auto list = RoundIndexByIndex(key, m_GridXNum, m_GridZNum);
    if (list.empty() && log) log(base::LogLevel::Error, "[GetRoundIndexByIndex] >> vecList.Count == 0");
    return list;
}

int GeneratedMap::CellOf(base::Vector2 key) const {
    if (key.x < 0 || key.y < 0 || key.x >= static_cast<float>(m_GridXNum) || key.y >= static_cast<float>(m_GridZNum)) return -1;
    // Without this, (1.5, 2) would be truncated to the cell of (1, 2). NaN passes the range test
    // above but is refused here.
    if (std::floor(key.x) != key.x || std::floor(key.y) != key.y) return -1;
    return static_cast<int>(key.y) * m_GridXNum + static_cast<int>(key.x);
}

std::shared_ptr<RandomMapGrid> GeneratedMap::GetGridByIndex(base::Vector2 key) const {
    const auto* found = GridDic.find(key);
    return found ? *found : nullptr;
}

HexNode* GeneratedMap::GetGridHexagonByIndex(base::Vector2 key) const {
    // Node does not check its argument, so the -1 for a key outside the grid has to be caught
    // first.
    int cell = CellOf(key);
    return cell < 0 ? nullptr : Node(cell);
}

}  // namespace GameMain::Runtime
