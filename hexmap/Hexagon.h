#pragma once
#include <array>
#include <cstdint>

#include "platform/base/Vector2.h"

namespace GameMain::Runtime {

// One cell's route node, linked to its neighbours' nodes in slot order.
class Hexagon {
public:
    Hexagon* father = nullptr;
    std::array<Hexagon*, 6> neighbors{};
    bool passFlag = true;
    float gValue = 999;
    float hValue = 999;
    base::Vector2 index;
    // Ground position (world x, world z) for the straight-line distance.
    base::Vector2 pos;
    // Position of the cell in row-major order; lets the generator index plain arrays.
    int cell = -1;

    void setCanPass(bool pass) { passFlag = pass; }
    bool canPass() const { return passFlag; }
    void setIndex(base::Vector2 i) { index = i; }
    base::Vector2 getIndex() const { return index; }
    float computeHValue(const Hexagon& other) const { return base::Vector2::Distance(pos, other.pos); }

private:
    friend class HexManager;
    // Search marks instead of list scans: a node is open or closed when its mark equals the
    // current search's number.
    uint32_t m_OpenMark = 0;
    uint32_t m_CloseMark = 0;
    int m_Depth = 0;
};

}  // namespace GameMain::Runtime
