#pragma once
#include <array>
#include <cstdint>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace GameMain::Runtime {

// One cell's path node, linked to its neighbours' nodes in slot order. Plain data, so that the
// generator and the route finder run without scene objects; the Hexagon component on a
// base tile stands for it in the scene.
class HexNode {
public:
    HexNode* father = nullptr;
    std::array<HexNode*, 6> neighbors{};
    bool passFlag = true;
    float gValue = 999;
    float hValue = 999;
    base::Vector2 index;
    // World position of the cell, for the straight-line distance.
    base::Vector3 pos;
    // Position of the cell in row-major order; lets the generator index plain arrays.
    int cell = -1;

    void setCanPass(bool pass) { passFlag = pass; }
    bool canPass() const { return passFlag; }
    void setIndex(base::Vector2 i) { index = i; }
    base::Vector2 getIndex() const { return index; }
    float computeHValue(const HexNode& other) const { return base::Vector3::Distance(pos, other.pos); }

private:
    friend class HexManager;
    // Search marks instead of list scans: a node is open or closed when its mark equals the
    // current search's number.
    uint32_t m_OpenMark = 0;
    uint32_t m_CloseMark = 0;
};

}  // namespace GameMain::Runtime
