// What the steps share: random picks, rings, route lengths and the shortest routes of at
// most five cells, all over the pass flags; they read the flags and leave the map as it is.
#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace GameMain::Runtime {

namespace {

constexpr int kCells = MapGenerator::CELL_NUM;

// Masks of the 11 x 11 grid for stepping a whole cell set to its neighbours at once.
struct GridMasks {
    CellSet cells, notFirstColumn, notLastColumn, evenRows;
};

constexpr GridMasks MakeGridMasks() {
    GridMasks m;
    for (int c = 0; c < kCells; ++c) {
        const int x = c % MapGenerator::GRID_X_NUM;
        const int y = c / MapGenerator::GRID_X_NUM;
        m.cells.Add(c);
        if (x > 0) m.notFirstColumn.Add(c);
        if (x < MapGenerator::GRID_X_NUM - 1) m.notLastColumn.Add(c);
        if (y % 2 == 0) m.evenRows.Add(c);
    }
    return m;
}

constexpr GridMasks kMasks = MakeGridMasks();

// Every neighbour of the cells of s: the union of their neighbour lists. Rows are 11 apart;
// even rows reach the cells x and x + 1 of the rows next to them, odd rows x - 1 and x.
constexpr CellSet Adjacent(CellSet s) {
    constexpr int W = MapGenerator::GRID_X_NUM;
    const CellSet left = s & kMasks.notFirstColumn;
    const CellSet right = s & kMasks.notLastColumn;
    const CellSet evenRight = right & kMasks.evenRows;
    const CellSet oddLeft = left & ~kMasks.evenRows;
    const CellSet n = left.Down(1) | right.Up(1) | s.Up(W) | s.Down(W) | evenRight.Up(W + 1) | evenRight.Down(W - 1) |
                      oddLeft.Up(W - 1) | oddLeft.Down(W + 1);
    return n & kMasks.cells;
}

// within[s][c]: the cells at most s steps from cell c, for the step counts of kept routes
// (a route of n cells takes n - 1 steps).
struct ReachTable {
    std::array<std::array<CellSet, kCells>, RandomMapPath::kMaxCells> within{};
};

constexpr ReachTable MakeReachTable() {
    ReachTable t;
    for (int c = 0; c < kCells; ++c) {
        CellSet s = CellSet::Of(c);
        for (size_t steps = 0; steps < RandomMapPath::kMaxCells; ++steps) {
            t.within[steps][static_cast<size_t>(c)] = s;
            s |= Adjacent(s);
        }
    }
    return t;
}

constexpr ReachTable kReach = MakeReachTable();

// Neighbour lists as a flat table, in slot order.
struct NeighbourTable {
    std::array<std::array<uint8_t, 6>, kCells> cells{};
    std::array<uint8_t, kCells> count{};
};

constexpr NeighbourTable MakeNeighbourTable() {
    NeighbourTable t;
    for (int c = 0; c < kCells; ++c) {
        const int x = c % MapGenerator::GRID_X_NUM;
        const int y = c / MapGenerator::GRID_X_NUM;
        const int d = y % 2 != 0 ? -1 : 0;
        const int candidates[6][2] = {{x - 1, y}, {x + 1, y}, {x + d, y + 1}, {x + d + 1, y + 1}, {x + d, y - 1}, {x + d + 1, y - 1}};
        for (const auto& [cx, cy] : candidates) {
            if (cx < 0 || cy < 0 || cx >= MapGenerator::GRID_X_NUM || cy >= MapGenerator::GRID_Z_NUM) continue;
            t.cells[static_cast<size_t>(c)][t.count[static_cast<size_t>(c)]++] = static_cast<uint8_t>(cy * MapGenerator::GRID_X_NUM + cx);
        }
    }
    return t;
}

constexpr NeighbourTable kNeighbours = MakeNeighbourTable();

// The neighbours of each cell as a set.
struct AdjacencyTable {
    std::array<CellSet, kCells> of{};
};

constexpr AdjacencyTable MakeAdjacencyTable() {
    AdjacencyTable t;
    for (int c = 0; c < kCells; ++c) t.of[static_cast<size_t>(c)] = Adjacent(CellSet::Of(c));
    return t;
}

constexpr AdjacencyTable kAdjacency = MakeAdjacencyTable();

// Adjacent for the few cells of one search layer: a table row per cell.
CellSet AdjacentFew(CellSet s) {
    CellSet n;
    for (uint64_t w = s.lo; w != 0; w &= w - 1) n |= kAdjacency.of[static_cast<size_t>(std::countr_zero(w))];
    for (uint64_t w = s.hi; w != 0; w &= w - 1) n |= kAdjacency.of[static_cast<size_t>(64 + std::countr_zero(w))];
    return n;
}

}  // namespace

CellSet MapGenerator::Ring(CellSet s) { return Adjacent(s) & ~s; }

std::vector<int> MapGenerator::GetRandomList(int min, int max, int num) {
    std::vector<int> list;
    if (num <= 0 || static_cast<int64_t>(max) - min < num) return list;
    while (static_cast<int>(list.size()) < num) {
        int value = GetRandom(min, max);
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    }
    return list;
}

void MapGenerator::GetRoundIndexByIndexList(const std::vector<int>& target, std::vector<int>& ring) {
    uint32_t stamp = ++m_Stamp;
    if (stamp == 0) {
        std::fill(m_Mark.begin(), m_Mark.end(), 0);
        stamp = ++m_Stamp;
    }
    ring.clear();
    for (int c : target) m_Mark[static_cast<size_t>(c)] = stamp;
    for (int c : target) {
        for (int n : Neighbours(c)) {
            if (m_Mark[static_cast<size_t>(n)] == stamp) continue;
            m_Mark[static_cast<size_t>(n)] = stamp;
            ring.push_back(n);
        }
    }
}

std::vector<int> MapGenerator::GetRoundIndexByIndexList(const std::vector<int>& target) {
    std::vector<int> ring;
    GetRoundIndexByIndexList(target, ring);
    return ring;
}

int MapGenerator::GetGridDis(int from, int to) const {
    // Breadth-first by whole layers: the route finder stops in the layer whose expansion
    // first meets the target, and its route then has that layer's depth plus two cells.
    const CellSet start = CellSet::Of(from);
    if (from == to) return (Adjacent(start) & m_Pass).Any() ? 1 : 0;  // met again from a neighbour
    CellSet seen = start;
    CellSet layer = start;
    for (int depth = 0; layer.Any(); ++depth) {
        const CellSet next = Adjacent(layer);
        if (next.Has(to)) return depth + 2;
        layer = next & m_Pass & ~seen;
        seen |= layer;
    }
    return 0;
}

int MapGenerator::GetIndexListToIndexMaxDis(const std::vector<int>& list, int to) {
    int best = 0;  // cell (0, 0) when no cell has a route
    int max = 0;
    for (int c : list) {
        int d = GetGridDis(c, to);
        if (d > max) {
            max = d;
            best = c;
        }
    }
    return best;
}

int MapGenerator::GetIndexListToIndexMinDis(const std::vector<int>& list, int to) {
    int best = -1;
    int min = 99999;
    for (int c : list) {
        int d = GetGridDis(c, to);
        if (d == 0) continue;  // no route: never the nearest
        if (d < min) {
            min = d;
            best = c;
        }
    }
    return best;
}

void MapGenerator::ResetHexagon() { m_Pass = CellSet::FirstN(m_Map->CellCount()); }

void MapGenerator::ApplyPassFlags() const {
    for (int c = 0; c < m_Map->CellCount(); ++c) m_Map->Node(c)->passFlag = IsPass(c);
}

bool MapGenerator::InList(const std::vector<int>& list, int cell) const {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

RandomMapPath MapGenerator::FindMinPath(const std::vector<int>& self, const std::vector<int>& target, int selfOwner, int targetOwner) {
    // The route finder from every cell of self to every cell of target, keeping the first
    // strictly shorter route of at most five cells. A start cell's routes to all targets
    // come from one breadth-first run by whole layers: the first layer whose neighbours
    // hold a target gives the shortest, and the first such target in order is the one kept.
    // Only the kept route's cells need the route finder's own node order.
    RandomMapPath kept;
    const CellSet targets = CellSet::OfList(target);
    int best = RandomMapPath::kMaxCells + 1;  // a route is kept only when shorter than this
    int keptStart = -1;
    int keptTarget = -1;
    std::array<CellSet, RandomMapPath::kMaxCells - 1> layers;  // of the search from keptStart
    for (int a : self) {
        // A shorter route takes at most best - 2 steps: skip a start too far for one.
        if (!(kReach.within[static_cast<size_t>(best - 2)][static_cast<size_t>(a)] & targets).Any()) continue;
        std::array<CellSet, RandomMapPath::kMaxCells - 1> layer;
        layer[0] = CellSet::Of(a);
        CellSet seen = layer[0];
        for (int depth = 0; depth + 2 < best && layer[static_cast<size_t>(depth)].Any(); ++depth) {
            const CellSet next = Adjacent(layer[static_cast<size_t>(depth)]);
            const CellSet hit = next & targets;
            if (hit.Any()) {
                keptStart = a;
                keptTarget = *std::find_if(target.begin(), target.end(), [&](int t) { return hit.Has(t); });
                best = depth + 2;
                layers = layer;
                break;
            }
            if (depth + 1 < static_cast<int>(layer.size())) {
                layer[static_cast<size_t>(depth + 1)] = next & m_Pass & ~seen;
                seen |= layer[static_cast<size_t>(depth + 1)];
            }
        }
    }
    if (keptStart < 0) return kept;
    TraceRoute(keptStart, keptTarget, best, layers, kept);
    kept.dis = kept.count - 2;
    kept.startOwner = selfOwner;
    kept.endOwner = targetOwner;
    return kept;
}

void MapGenerator::TraceRoute(int start, int target, int length, const std::array<CellSet, RandomMapPath::kMaxCells - 1>& layers,
                              RandomMapPath& path) const {
    // The route finder's expansion: first in, first out, neighbours in slot order, each node
    // keeping the father that opened it; the target's father is the first node next to it.
    // Only nodes on a shortest route to the target are followed: a father of such a node is
    // on one too, so among them the order of discovery and the fathers stay the same.
    const int last = length - 2;  // depth of the target's father
    std::array<CellSet, RandomMapPath::kMaxCells - 1> useful;
    useful[static_cast<size_t>(last)] = layers[static_cast<size_t>(last)] & kAdjacency.of[static_cast<size_t>(target)];
    for (int d = last - 1; d >= 0; --d) useful[static_cast<size_t>(d)] = layers[static_cast<size_t>(d)] & AdjacentFew(useful[static_cast<size_t>(d + 1)]);
    CellSet open;
    for (int d = 1; d <= last; ++d) open |= useful[static_cast<size_t>(d)];
    std::array<uint8_t, kCells> father;
    std::array<uint8_t, kCells> queue;
    size_t head = 0;
    size_t tail = 0;
    queue[tail++] = static_cast<uint8_t>(start);
    int found = -1;
    while (head < tail && found < 0) {
        const int current = queue[head++];
        const auto& slots = kNeighbours.cells[static_cast<size_t>(current)];
        for (size_t slot = 0; slot < kNeighbours.count[static_cast<size_t>(current)]; ++slot) {
            const int n = slots[slot];
            if (n == target) {
                found = current;
                break;
            }
            if (!open.Has(n)) continue;
            open.Remove(n);
            father[static_cast<size_t>(n)] = static_cast<uint8_t>(current);
            queue[tail++] = static_cast<uint8_t>(n);
        }
    }
    path.count = length;
    path.cells[static_cast<size_t>(length - 1)] = target;
    for (int i = last, c = found; i >= 0; --i, c = father[static_cast<size_t>(c)]) path.cells[static_cast<size_t>(i)] = c;
}

}  // namespace GameMain::Runtime
