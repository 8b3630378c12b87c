#pragma once
#include <array>
#include <cstddef>

namespace GameMain::Runtime {

// A connection between two units or two blocks: the route from a cell of the first to a cell
// of the second. Kept routes never exceed five cells, so they are stored inline.
struct RandomMapPath {
    static constexpr int kMaxCells = 5;

    int dis = 0;         // cells between the two ends: count - 2
    int startOwner = 0;  // unit or block number the route starts from
    int endOwner = 0;    // unit or block number it leads to
    std::array<int, kMaxCells> cells{};
    int count = 0;       // route cells; 0 for no route

    bool HasRoute() const { return count > 0; }
    int Start() const { return cells[0]; }
    int End() const { return cells[static_cast<size_t>(count - 1)]; }
};

}  // namespace GameMain::Runtime
