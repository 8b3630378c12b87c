#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace GameMain::Runtime {

namespace {

using Style = std::vector<int>;

// Made on first use, so that maps can be generated during static initialisation.
const std::vector<Style>& StyleTable(bool three, bool odd) {
    static const std::vector<Style> twoOdd = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}};
    static const std::vector<Style> twoEven = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
    static const std::vector<Style> threeOdd = {{0, 1, 2}, {1, 2, 3}};
    static const std::vector<Style> threeEven = {{0, 1, 3}, {0, 2, 3}};
    return three ? (odd ? threeOdd : threeEven) : (odd ? twoOdd : twoEven);
}

// (position in SecondLayerBlock) for third-layer block 0 and block 1.
constexpr std::array<std::pair<int, int>, 12> kThirdStyle = {{
    {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 2},
}};

constexpr int kCells = MapGenerator::GRID_X_NUM * MapGenerator::GRID_Z_NUM;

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

CellSet Ring(CellSet s) { return Adjacent(s) & ~s; }

int Weight(int x, int y, int z) { return 664 - 73 * x - 9 * y - z; }

template <typename T>
void CountCandidates(T& owner) {
    for (size_t i = 0; i < owner.pathList.size(); ++i) {
        int dis = owner.pathList[i].dis;
        if (dis == 1) {
            ++owner.pathX;
            owner.pathXList.push_back(static_cast<int>(i));
        } else if (dis == 2) {
            ++owner.pathY;
            owner.pathYList.push_back(static_cast<int>(i));
        } else if (dis == 3) {
            ++owner.pathZ;
            owner.pathZList.push_back(static_cast<int>(i));
        }
    }
}

// The candidate list a preferred choice reads: 1 cell between, else 2, else 3.
template <typename T>
const std::vector<int>* PreferredList(const T& owner) {
    if (owner.pathX > 0) return &owner.pathXList;
    if (owner.pathY > 0) return &owner.pathYList;
    if (owner.pathZ > 0) return &owner.pathZList;
    return nullptr;
}


}  // namespace

MapGenerator::MapGenerator(RandomMapLog log) : m_Log(std::move(log)) {
    m_Neighbours.resize(kCells);
    for (int c = 0; c < kCells; ++c) {
        base::Vector2 key(static_cast<float>(c % GRID_X_NUM), static_cast<float>(c / GRID_X_NUM));
        for (base::Vector2 n : GeneratedMap::RoundIndexByIndex(key, GRID_X_NUM, GRID_Z_NUM))
            m_Neighbours[static_cast<size_t>(c)].push_back(Cell(static_cast<int>(n.x), static_cast<int>(n.y)));
    }
    m_Mark.assign(kCells, 0);
}

// ---------------------------------------------------------------- driver

std::shared_ptr<GeneratedMap> MapGenerator::CreateMap(const RandomMapConfig* config, int32_t seed, int gridXNum, int gridZNum) {
    m_Engine.InitState(seed);
    return CreateMap(config, m_Engine, gridXNum, gridZNum);
}

std::shared_ptr<GeneratedMap> MapGenerator::CreateMap(const RandomMapConfig* config, base::IRandomSource& random, int gridXNum,
                                                      int gridZNum) {
    if (gridXNum != GRID_X_NUM || gridZNum != GRID_Z_NUM) {
        Log(base::LogLevel::Error, "[CreateMap] >> the layout needs an 11 x 11 grid");
        return nullptr;
    }
    if (config == nullptr && !m_Config) {
        Log(base::LogLevel::Error, "[CreateMap] >> no configuration");
        return nullptr;
    }
    if (config != nullptr && (!m_Config || config != &*m_Config)) m_Config = *config;

    auto map = std::make_shared<GeneratedMap>(GRID_X_NUM, GRID_Z_NUM);
    Begin(*map, random, *m_Config);
    ResetMap();
    int attempts = 0;
    bool built = false;
    while (!built && attempts < kAttemptCap) {
        ++attempts;
        ResetAttempt();
        ResetHexagon();
        StepFirst();
        FillThreeSpecialUnit();
        CreateThreeSpecialUnit();
        SetThreeSpecialUnitNotCanPass();
        StepThird();  // an incomplete pairing makes step four fail
        built = StepFourth();
    }
    if (!built) {
        Log(base::LogLevel::Error, "[CreateMap] >> no layout after " + std::to_string(kAttemptCap) + " attempts; the map is unchanged");
        m_Map = nullptr;
        return nullptr;
    }
    StepFifth();
    StepSixth();
    StepSeventh();
    ApplyPassFlags();
    map->TreeRoot = TreeRoot < 0 ? base::Vector2(-1, -1) : map->Node(TreeRoot)->index;
    map->attempts = attempts;
    m_Map = nullptr;
    m_Current = map;
    return map;
}

void MapGenerator::Begin(GeneratedMap& map, base::IRandomSource& random, const RandomMapConfig& config) {
    m_Map = &map;
    m_Random = &random;
    m_Active = &config;
    m_Pass = {};
    for (int c = 0; c < map.CellCount(); ++c) m_Pass.Set(c, map.Node(c)->passFlag);
    bossIds = config.BOSS_RANDOM_LIST;
    eliteIds = config.ELITE_RANDOM_LIST;
    monsterIds = config.MONSTER_RANDOM_LIST;
    eventIds = config.EVENT_RANDOM_LIST;
    shopIds = config.SHOP_RANDOM_LIST;
}

void MapGenerator::ResetAttempt() {
    SplitDic.clear();
    SplitKeyList.clear();
    SplitOtherList.clear();
    threeSpecialIndex.clear();
    UnitDic.clear();
    ThreeSpecialUnitDic.clear();
    UnitPath.clear();
    MatchUnitIndexList.clear();
    m_UnitPathCells = {};
    m_UnitPathClosed = {};
    BlockDic.clear();
    BlockPath.clear();
    for (auto& list : BlockPathDic) list.clear();
    TempBlockPath.clear();
    m_BlockPathCells = {};
    m_TempBlockPathCells = {};
    RecomputeBlockPathRings();
}

void MapGenerator::ResetMap() {
    ResetAttempt();
    TreeRoot = -1;
    TreeLayer1.clear();
    TreeLayer2.clear();
    TreeLayer3.clear();
    TreeLayer4.clear();
    PassExt.clear();
    KeyDic.clear();
    TempBanDic.clear();
    BanDic.clear();
}

// ---------------------------------------------------------------- shared operations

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

// ---------------------------------------------------------------- step one

void MapGenerator::StepFirst() {
    InitSplit();
    RandomUnit();
    CreateUnit();
}

void MapGenerator::InitSplit() {
    for (int r = 0; r < UNIT_NUM; ++r) {
        for (int c = 0; c < UNIT_NUM; ++c) {
            int x0 = c * (UNIT_NUM - 1);
            int z0 = r * (UNIT_NUM - 1);
            SplitDic.push_back({Cell(x0, z0), Cell(x0, z0 + 1), Cell(x0 + 1, z0), Cell(x0 + 1, z0 + 1)});
        }
    }
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 4 : 1);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 7 : 2);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 13 : 8);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 14 : 11);
    for (int k = 0; k < static_cast<int>(SplitDic.size()); ++k) {
        if (!InList(SplitKeyList, k)) SplitOtherList.push_back(k);
    }
}

void MapGenerator::RandomUnit() {
    const int special = static_cast<int>(SplitDic.size()) - UNIT_TWO_STYLE_NUM - UNIT_THREE_STYLE_NUM;
    for (int pos : GetRandomList(0, static_cast<int>(SplitOtherList.size()), special))
        threeSpecialIndex.push_back(SplitOtherList[static_cast<size_t>(pos)]);
    int threeCount = 0;
    for (int k : SplitKeyList) {
        if (threeCount < UNIT_THREE_STYLE_NUM && GetRandom(2, 4) == 3) {
            MakeUnit(k, RandomMapUnitType::THREE);
            ++threeCount;
        } else {
            MakeUnit(k, RandomMapUnitType::TWO);
        }
    }
    for (int k = 0; k < static_cast<int>(SplitDic.size()); ++k) {
        if (InList(SplitKeyList, k) || InList(threeSpecialIndex, k)) continue;
        int remaining = UNIT_TWO_STYLE_NUM + UNIT_THREE_STYLE_NUM - static_cast<int>(UnitDic.size());
        bool three;
        if (threeCount < special && remaining <= special)
            three = true;
        else if (threeCount >= UNIT_THREE_STYLE_NUM)
            three = false;
        else
            three = GetRandom(2, 4) == 3;
        MakeUnit(k, three ? RandomMapUnitType::THREE : RandomMapUnitType::TWO);
        if (three) ++threeCount;
    }
}

void MapGenerator::MakeUnit(int k, RandomMapUnitType type) {
    const bool odd = (k / UNIT_NUM) % 2 != 0;
    const std::vector<Style>& table = StyleTable(type != RandomMapUnitType::TWO, odd);
    const Style& style = table[static_cast<size_t>(GetRandom(0, static_cast<int>(table.size())))];
    RandomMapUnit& unit = Unit(k);
    unit.MatchReset();
    unit.unitIndex = k;
    unit.unitType = type;
    unit.unitVectorIndex = base::Vector2(static_cast<float>(k % UNIT_NUM), static_cast<float>(k / UNIT_NUM));
    unit.gridIndexList.clear();
    unit.roundIndexList.clear();
    for (int pos : style) unit.gridIndexList.push_back(SplitDic[static_cast<size_t>(k)][static_cast<size_t>(pos)]);
    UnitDic.push_back(k);
}

void MapGenerator::CreateUnit() {
    for (int k : UnitDic) {
        for (int c : Unit(k).gridIndexList) SetPass(c, false);
    }
}

void MapGenerator::FillThreeSpecialUnit() {
    for (int k : threeSpecialIndex) {
        if (k < 0 || k >= static_cast<int>(SplitDic.size()) || InList(UnitDic, k)) {
            Log(base::LogLevel::Error, "[FillThreeSpecialUnit] >> key Error");
            break;
        }
        MakeUnit(k, RandomMapUnitType::THREE_SPECIAL);
        ThreeSpecialUnitDic.push_back(k);
    }
    if (ThreeSpecialUnitDic.size() != 2) Log(base::LogLevel::Error, "[FillThreeSpecialUnit] >> Count Error");
}

void MapGenerator::CreateThreeSpecialUnit() {
    for (int k : ThreeSpecialUnitDic) {
        for (int c : Unit(k).gridIndexList) SetPass(c, false);
    }
}

void MapGenerator::SetThreeSpecialUnitNotCanPass() {
    for (int k : ThreeSpecialUnitDic) {
        GetRoundIndexByIndexList(Unit(k).gridIndexList, m_Ring);
        for (int c : m_Ring) SetPass(c, false);
    }
}

// ---------------------------------------------------------------- step three

bool MapGenerator::StepThird() {
    InitUnitRound();
    while (!IsMatchSuccess()) {
        if (!TryMatchUnit()) return false;
        for (int k : UnitDic) {
            if (!Unit(k).match) Unit(k).MatchReset();
        }
    }
    return true;
}

void MapGenerator::InitUnitRound() {
    m_UnitRingCover = {};
    for (int k : UnitDic) {
        GetRoundIndexByIndexList(Unit(k).gridIndexList, Unit(k).roundIndexList);
        m_UnitRings[static_cast<size_t>(k)] = CellSet::OfList(Unit(k).roundIndexList);
        m_UnitRingCover.Add(m_UnitRings[static_cast<size_t>(k)]);
    }
}

bool MapGenerator::IsMatchSuccess() const {
    for (int k : UnitDic) {
        const RandomMapUnit& u = m_Units[static_cast<size_t>(k)];
        if (u.unitType != RandomMapUnitType::THREE_SPECIAL && !u.match) return false;
    }
    return true;
}

void MapGenerator::SetUnitPassFlags(const RandomMapUnit& self, const RandomMapUnit& target) {
    // Opens the two rings (but not the chosen connections), then closes every other ring,
    // the connections and their ring.
    m_Pass |= (m_UnitRings[static_cast<size_t>(self.unitIndex)] | m_UnitRings[static_cast<size_t>(target.unitIndex)]) &
              ~m_UnitPathCells;
    m_Pass &= ~(m_UnitRingCover.Others(m_UnitRings[static_cast<size_t>(self.unitIndex)], m_UnitRings[static_cast<size_t>(target.unitIndex)]) |
                m_UnitPathClosed);
}

RandomMapPath MapGenerator::FindUnitMinPath(const RandomMapUnit& self, const RandomMapUnit& target) {
    return FindMinPath(self.gridIndexList, target.gridIndexList, self.unitIndex, target.unitIndex);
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

int MapGenerator::PreferredUnitPath(const RandomMapUnit& u) const {
    const std::vector<int>* list = PreferredList(u);
    if (list == nullptr) return -1;
    auto endWeight = [&](int pos) {
        return m_Units[static_cast<size_t>(u.pathList[static_cast<size_t>(pos)].endOwner)].unitWeight;
    };
    int choice = (*list)[0];
    const int w0 = endWeight(choice);
    for (size_t i = 1; i < list->size(); ++i) {
        if (endWeight((*list)[i]) > w0) choice = (*list)[i];
    }
    return choice;
}

int MapGenerator::GetUnitHaveTwoPath(int highestWeightUnit) const {
    for (int k : UnitDic) {
        const RandomMapUnit& v = m_Units[static_cast<size_t>(k)];
        if (v.match || v.pathList.size() != 2) continue;
        int a = v.pathList[0].endOwner;
        int b = v.pathList[1].endOwner;
        auto prefers = [&](int from, int to) {
            const RandomMapUnit& u = m_Units[static_cast<size_t>(from)];
            int pos = PreferredUnitPath(u);
            return pos >= 0 && u.pathList[static_cast<size_t>(pos)].endOwner == to;
        };
        if ((highestWeightUnit == a && prefers(a, b)) || (highestWeightUnit == b && prefers(b, a))) return k;
    }
    return -1;
}

bool MapGenerator::TryMatchUnit() {
    std::vector<std::pair<int, int>> ranking;
    for (int s : UnitDic) {
        RandomMapUnit& self = Unit(s);
        if (self.unitType == RandomMapUnitType::THREE_SPECIAL || self.match) continue;
        for (int t : UnitDic) {
            RandomMapUnit& target = Unit(t);
            if (t == s || target.unitType == RandomMapUnitType::THREE_SPECIAL || target.match) continue;
            SetUnitPassFlags(self, target);
            RandomMapPath path = FindUnitMinPath(self, target);
            if (path.count >= 2 && path.count <= RandomMapPath::kMaxCells) self.pathList.push_back(path);
        }
        if (self.pathList.empty()) return false;
        CountCandidates(self);
        self.unitWeight = Weight(self.pathX, self.pathY, self.pathZ);
        ranking.emplace_back(s, self.unitWeight);
    }
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    int first = -1;
    RandomMapPath connection;
    for (int k : UnitDic) {
        const RandomMapUnit& u = Unit(k);
        if (!u.match && u.pathList.size() == 1) {
            connection = u.pathList[0];
            first = connection.startOwner;
            break;
        }
    }
    if (first < 0) {
        int h = ranking.front().first;
        int k = GetUnitHaveTwoPath(h);
        first = k != -1 ? k : h;
        connection = Unit(first).pathList[static_cast<size_t>(PreferredUnitPath(Unit(first)))];
    }
    const int second = connection.endOwner;
    RandomMapUnit& a = Unit(first);
    RandomMapUnit& b = Unit(second);
    a.match = b.match = true;
    a.matchIndex = second;
    b.matchIndex = first;
    a.matchPath = b.matchPath = connection;
    RecordUnitPath(a);
    return true;
}

void MapGenerator::RecordUnitPath(RandomMapUnit& first) {
    const RandomMapPath& path = first.matchPath;
    for (int i = 1; i + 1 < path.count; ++i) {
        int c = path.cells[static_cast<size_t>(i)];
        SetPass(c, false);
        UnitPath.push_back(c);
        m_UnitPathCells.Add(c);
    }
    m_UnitPathClosed = m_UnitPathCells | Ring(m_UnitPathCells);
    MatchUnitIndexList.push_back(first.unitIndex);
}

// ---------------------------------------------------------------- step four

bool MapGenerator::StepFourth() {
    InitFirstLayer();
    if (!CreateRootLayer()) return false;
    FirstLayerLeftBlock = ChooseLeftChild(RootLayerBlock, RandomMapMediaType::TREE_LAYER1);
    FirstLayerRightBlock = ChooseRightChild(RootLayerBlock, RandomMapMediaType::TREE_LAYER1);
    if (FirstLayerLeftBlock < 0 || FirstLayerRightBlock < 0) return false;

    int a = CalcSingleWeight(Block(FirstLayerLeftBlock));
    int b = CalcSingleWeight(Block(FirstLayerRightBlock));
    if (a < b) std::swap(FirstLayerLeftBlock, FirstLayerRightBlock);

    SecondLayerLeftLeftBlock = ChooseLeftChild(FirstLayerLeftBlock, RandomMapMediaType::TREE_LAYER2);
    SecondLayerLeftRightBlock = ChooseRightChild(FirstLayerLeftBlock, RandomMapMediaType::TREE_LAYER2);
    if (SecondLayerLeftRightBlock < 0) return false;

    int right = CalcSingleWeight(Block(FirstLayerRightBlock));
    auto ranking = CalcWeight();
    if (right == -1 || !ranking || ranking->empty()) return false;
    SecondLayerRightLeftBlock = ChooseLeftChild(FirstLayerRightBlock, RandomMapMediaType::TREE_LAYER2);
    SecondLayerRightRightBlock = ChooseRightChild(FirstLayerRightBlock, RandomMapMediaType::TREE_LAYER2);
    if (SecondLayerRightRightBlock < 0) return false;
    // A second-layer role left unset means that stage had nothing to attach.
    if (SecondLayerLeftLeftBlock < 0 || SecondLayerRightLeftBlock < 0) return false;
    return InitThirdLayer() && TryCreatThirdLayer();
}

void MapGenerator::InitFirstLayer() {
    ResetHexagon();
    for (size_t k = 0; k < MatchUnitIndexList.size(); ++k) {
        const RandomMapUnit& a = Unit(MatchUnitIndexList[k]);
        const RandomMapUnit& b = Unit(a.matchIndex);
        RandomMapBlock& block = BlockDic.emplace_back();
        block.blockIndex = static_cast<int>(k);
        block.gridIndexList = a.gridIndexList;
        for (int i = 1; i + 1 < a.matchPath.count; ++i) block.gridIndexList.push_back(a.matchPath.cells[static_cast<size_t>(i)]);
        block.gridIndexList.insert(block.gridIndexList.end(), b.gridIndexList.begin(), b.gridIndexList.end());
    }
    for (int k : ThreeSpecialUnitDic) {
        RandomMapBlock& block = BlockDic.emplace_back();
        block.blockIndex = static_cast<int>(BlockDic.size()) - 1;
        block.gridIndexList = Unit(k).gridIndexList;
    }
    m_BlockRings.resize(BlockDic.size());
    m_BlockRingCover = {};
    for (size_t i = 0; i < BlockDic.size(); ++i) {
        GetRoundIndexByIndexList(BlockDic[i].gridIndexList, BlockDic[i].roundIndexList);
        m_BlockRings[i] = CellSet::OfList(BlockDic[i].roundIndexList);
        m_BlockRingCover.Add(m_BlockRings[i]);
    }
}

void MapGenerator::RecomputeBlockPathRings() {
    m_BlockPathClosed = m_BlockPathCells | Ring(m_BlockPathCells) | m_TempBlockPathCells | Ring(m_TempBlockPathCells);
}

void MapGenerator::SetBlockPassFlags(const RandomMapBlock& self, const RandomMapBlock& target) {
    // As for units, with the kept and the trial connections both closed with their rings.
    const CellSet a = m_BlockRings[static_cast<size_t>(self.blockIndex)];
    const CellSet b = m_BlockRings[static_cast<size_t>(target.blockIndex)];
    m_Pass |= (a | b) & ~(m_BlockPathCells | m_TempBlockPathCells);
    m_Pass &= ~(m_BlockRingCover.Others(a, b) | m_BlockPathClosed);
}

RandomMapPath MapGenerator::FindBlockMinPath(const RandomMapBlock& self, const RandomMapBlock& target) {
    return FindMinPath(self.gridIndexList, target.gridIndexList, self.blockIndex, target.blockIndex);
}

bool MapGenerator::FindBlockCandidates(RandomMapBlock& self) {
    for (auto& target : BlockDic) {
        if (target.blockIndex == self.blockIndex || target.Placed()) continue;
        SetBlockPassFlags(self, target);
        RandomMapPath path = FindBlockMinPath(self, target);
        if (path.count >= 2 && path.count <= RandomMapPath::kMaxCells) self.pathList.push_back(path);
    }
    if (self.pathList.empty()) return false;
    CountCandidates(self);
    self.blockWeight = Weight(self.pathX, self.pathY, self.pathZ);
    return true;
}

std::optional<std::vector<std::pair<int, int>>> MapGenerator::CalcWeight() {
    std::vector<std::pair<int, int>> ranking;
    for (auto& block : BlockDic) {
        if (block.Placed()) continue;
        block.MatchReset();
        if (!FindBlockCandidates(block)) return std::nullopt;
        ranking.emplace_back(block.blockIndex, block.blockWeight);
    }
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranking;
}

int MapGenerator::CalcSingleWeight(RandomMapBlock& block) {
    block.MatchReset();
    return FindBlockCandidates(block) ? block.blockWeight : -1;
}

void MapGenerator::ClosePathInterior(const RandomMapPath& path, std::vector<int>& into, CellSet& member) {
    for (int i = 1; i + 1 < path.count; ++i) {
        int c = path.cells[static_cast<size_t>(i)];
        SetPass(c, false);
        if (!member.Has(c)) {
            member.Add(c);
            into.push_back(c);
        }
    }
}

void MapGenerator::RecordBlockPath(RandomMapMediaType type, const RandomMapPath& path) {
    if (!path.HasRoute()) return;
    ClosePathInterior(path, BlockPath, m_BlockPathCells);
    BlockPaths(type).push_back(path);
    RecomputeBlockPathRings();
}

void MapGenerator::RecordTempBlockPath(const RandomMapBlock& block) {
    for (const RandomMapPath* path : {&block.matchRootPath, &block.matchLeftPath, &block.matchRightPath}) {
        if (path->HasRoute()) ClosePathInterior(*path, TempBlockPath, m_TempBlockPathCells);
    }
    RecomputeBlockPathRings();
}

void MapGenerator::ResetTempBlockPath() {
    m_Pass |= m_TempBlockPathCells;
    m_TempBlockPathCells = {};
    TempBlockPath.clear();
    RecomputeBlockPathRings();
}

int MapGenerator::ChooseLeftChild(int parentIndex, RandomMapMediaType layer) {
    RandomMapBlock& parent = Block(parentIndex);
    const std::vector<int>* list = PreferredList(parent);
    if (list == nullptr) return -1;
    auto endWeight = [&](int pos) { return Block(parent.pathList[static_cast<size_t>(pos)].endOwner).blockWeight; };
    int choice = (*list)[0];
    const int w0 = endWeight(choice);
    for (size_t i = 1; i < list->size(); ++i) {
        if (endWeight((*list)[i]) > w0) choice = (*list)[i];
    }
    const RandomMapPath path = parent.pathList[static_cast<size_t>(choice)];
    RandomMapBlock& child = Block(path.endOwner);
    parent.matchLeft = true;
    parent.matchLeftIndex = child.blockIndex;
    parent.matchLeftPath = path;
    child.matchRoot = true;
    child.matchRootIndex = parent.blockIndex;
    child.matchRootPath = path;
    RecordBlockPath(layer, path);
    return child.blockIndex;
}

int MapGenerator::ChooseRightChild(int parentIndex, RandomMapMediaType layer) {
    RandomMapBlock& parent = Block(parentIndex);
    int a = CalcSingleWeight(parent);
    auto ranking = CalcWeight();
    if (a == -1 || !ranking || ranking->empty()) return -1;
    // Every candidate is attached in turn and the last one stays the right child; the others
    // keep their parent mark and count as placed, which fails the third layer later.
    int child = -1;
    for (const std::vector<int>* list : {&parent.pathXList, &parent.pathYList, &parent.pathZList}) {
        for (int pos : *list) {
            const RandomMapPath& path = parent.pathList[static_cast<size_t>(pos)];
            bool ranked = std::any_of(ranking->begin(), ranking->end(), [&](const auto& r) { return r.first == path.endOwner; });
            if (!ranked) continue;
            RandomMapBlock& end = Block(path.endOwner);
            parent.matchRight = true;
            parent.matchRightIndex = end.blockIndex;
            parent.matchRightPath = path;
            end.matchRoot = true;
            end.matchRootIndex = parent.blockIndex;
            end.matchRootPath = path;
            child = end.blockIndex;
        }
    }
    if (child < 0) return -1;
    RecordBlockPath(layer, parent.matchRightPath);
    return child;
}

bool MapGenerator::CreateRootLayer() {
    auto ranking = CalcWeight();
    if (!ranking || ranking->empty()) return false;
    for (const auto& [index, weight] : *ranking) {
        if (Block(index).pathList.size() > 1) {
            RootLayerBlock = index;
            return true;
        }
    }
    return false;
}

bool MapGenerator::InitThirdLayer() {
    SecondLayerBlock.clear();
    ThirdLayerBlock.clear();
    for (const auto& block : BlockDic) {
        if (!block.Placed()) ThirdLayerBlock.push_back(block.blockIndex);
    }
    SecondLayerBlock = {SecondLayerLeftLeftBlock, SecondLayerLeftRightBlock, SecondLayerRightLeftBlock, SecondLayerRightRightBlock};
    return ThirdLayerBlock.size() == 2;
}

bool MapGenerator::TryCreatThirdLayer() {
    for (int style = 0; style < static_cast<int>(kThirdStyle.size()); ++style) {
        ResetTempBlockPath();
        const auto [p0, p1] = kThirdStyle[static_cast<size_t>(style)];
        if (TryMatchBlock(SecondLayerBlock[static_cast<size_t>(p0)], ThirdLayerBlock[0]) &&
            TryMatchBlock(SecondLayerBlock[static_cast<size_t>(p1)], ThirdLayerBlock[1])) {
            MatchBlock(style);
            return true;
        }
    }
    return false;
}

bool MapGenerator::TryMatchBlock(int selfIndex, int targetIndex) {
    RandomMapBlock& self = Block(selfIndex);
    RandomMapBlock& target = Block(targetIndex);
    self.MatchReset();
    target.MatchReset();
    SetBlockPassFlags(self, target);
    RandomMapPath path = FindBlockMinPath(self, target);
    if (path.count < 2 || path.count > RandomMapPath::kMaxCells) return false;
    self.matchLeft = true;
    self.matchLeftIndex = target.blockIndex;
    self.matchLeftPath = path;
    target.matchRoot = true;
    target.matchRootIndex = self.blockIndex;
    target.matchRootPath = path;
    RecordTempBlockPath(self);
    return true;
}

void MapGenerator::MatchBlock(int style) {
    const auto [p0, p1] = kThirdStyle[static_cast<size_t>(style)];
    for (size_t i = 0; i < SecondLayerBlock.size(); ++i) {
        RandomMapBlock& block = Block(SecondLayerBlock[i]);
        if (static_cast<int>(i) == p0 || static_cast<int>(i) == p1) {
            RecordBlockPath(RandomMapMediaType::TREE_LAYER3, block.matchLeftPath);
        } else {
            block.matchLeft = false;
            block.matchLeftIndex = 0;
            block.matchLeftPath = {};
        }
    }
    ResetTempBlockPath();
}

// ---------------------------------------------------------------- step five

void MapGenerator::StepFifth() {
    RefreshMapGrid();
    CreateTree();
    RefreshMapBlock();
    SecondLayerBlockToTreeLayer3();
    TryPassExt();
}

void MapGenerator::RefreshMapGrid() {
    for (int c = 0; c < m_Map->CellCount(); ++c) {
        m_Map->Cell(c).mediaType = RandomMapMediaType::BAN;
        SetPass(c, false);
    }
    auto open = [&](int c) {
        m_Map->Cell(c).mediaType = RandomMapMediaType::PASS;
        SetPass(c, true);
    };
    for (const auto& block : BlockDic) {
        for (int c : block.gridIndexList) open(c);
    }
    for (int c : BlockPath) open(c);
}

void MapGenerator::CreateTree() {
    std::vector<int>* layers[] = {&TreeLayer1, &TreeLayer2, &TreeLayer3};
    for (size_t l = 0; l < BlockPathDic.size(); ++l) {
        for (const auto& path : BlockPathDic[l]) layers[l]->push_back(path.cells[static_cast<size_t>(GetRandom(1, path.count - 1))]);
    }
    std::vector<int> near;
    for (int c : TreeLayer1) near.insert(near.end(), Neighbours(c).begin(), Neighbours(c).end());
    const auto& root = Block(RootLayerBlock).gridIndexList;
    TreeRoot = -1;
    for (int c : root) {
        if (!InList(near, c)) TreeRoot = c;
    }
    if (TreeRoot < 0) TreeRoot = root[static_cast<size_t>(GetRandom(0, static_cast<int>(root.size())))];
    for (int b : ThirdLayerBlock) TreeLayer4.push_back(GetIndexListToIndexMaxDis(Block(b).gridIndexList, TreeRoot));
}

bool MapGenerator::IsExistTree(int cell) const {
    return cell == TreeRoot || InList(TreeLayer1, cell) || InList(TreeLayer2, cell) || InList(TreeLayer3, cell) ||
           InList(TreeLayer4, cell);
}

void MapGenerator::RefreshMapBlock() {
    static constexpr RandomMapBlockType kTypes[3][2] = {
        {RandomMapBlockType::TREE_ROOT, RandomMapBlockType::FIRST_LAYER_CHILD},
        {RandomMapBlockType::FIRST_LAYER_CHILD, RandomMapBlockType::SECOND_LAYER_CHILD},
        {RandomMapBlockType::SECOND_LAYER_CHILD, RandomMapBlockType::THIRD_LAYER_CHILD},
    };
    for (size_t l = 0; l < BlockPathDic.size(); ++l) {
        for (const auto& path : BlockPathDic[l]) {
            RandomMapBlock& s = Block(path.startOwner);
            RandomMapBlock& e = Block(path.endOwner);
            s.blockType = kTypes[l][0];
            e.blockType = kTypes[l][1];
            int d = 0;
            for (int i = 1; i + 1 < path.count; ++i) {
                if (IsExistTree(path.cells[static_cast<size_t>(i)])) {
                    d = GetGridDis(path.cells[static_cast<size_t>(i)], TreeRoot);
                    break;
                }
            }
            for (int i = 1; i + 1 < path.count; ++i) {
                int c = path.cells[static_cast<size_t>(i)];
                RandomMapBlock& owner = GetGridDis(c, TreeRoot) < d ? s : e;
                owner.gridIndexList.push_back(c);
                GetRoundIndexByIndexList(owner.gridIndexList, owner.roundIndexList);
            }
        }
    }
}

void MapGenerator::SecondLayerBlockToTreeLayer3() {
    for (const auto& block : BlockDic) {
        if (block.blockType == RandomMapBlockType::SECOND_LAYER_CHILD && !block.matchLeft)
            TreeLayer3.push_back(GetIndexListToIndexMaxDis(block.gridIndexList, TreeRoot));
    }
}

int MapGenerator::GetBlockIndexByGridIndex(int cell) const {
    for (const auto& block : BlockDic) {
        if (InList(block.gridIndexList, cell)) return block.blockIndex;
    }
    return -1;
}

bool MapGenerator::IsSingleBlock(const std::vector<int>& list) const {
    int only = -1;
    for (int c : list) {
        for (const auto& block : BlockDic) {
            if (!InList(block.gridIndexList, c)) continue;
            if (only >= 0 && only != block.blockIndex) return false;
            only = block.blockIndex;
        }
    }
    return true;
}

bool MapGenerator::IsBlockRoundList(int cell, int blockIndex) const {
    for (const auto& block : BlockDic) {
        if (block.blockIndex != blockIndex && InList(block.roundIndexList, cell)) return true;
    }
    return false;
}

void MapGenerator::TryPassExt() {
    std::vector<int> open;
    for (int x = 0; x < m_Map->CellCount(); ++x) {
        if (IsPass(x)) continue;
        open.clear();
        bool nearTree = false;
        for (int n : Neighbours(x)) {
            if (IsExistTree(n)) {
                nearTree = true;
                break;
            }
            if (IsPass(n)) open.push_back(n);
        }
        if (nearTree || open.size() < 2 || !IsSingleBlock(open)) continue;
        int k = GetBlockIndexByGridIndex(open.front());
        if (k < 0 || IsBlockRoundList(x, k)) continue;
        RandomMapBlock& block = Block(k);
        if (block.blockType == RandomMapBlockType::TREE_ROOT && GetGridDis(x, TreeRoot) > 3) continue;
        block.gridIndexList.push_back(x);
        block.gridExtIndexList.push_back(x);
        GetRoundIndexByIndexList(block.gridIndexList, block.roundIndexList);
        PassExt.push_back(x);
    }
    for (int c : PassExt) SetPass(c, true);
}

// ---------------------------------------------------------------- step six

void MapGenerator::AddKey(RandomMapKeyType kind, int cell) {
    for (auto& [k, cells] : KeyDic) {
        if (k == kind) {
            cells.push_back(cell);
            return;
        }
    }
    KeyDic.emplace_back(kind, std::vector<int>{cell});
}

bool MapGenerator::IsExistKeyGrid(int cell) const {
    for (const auto& entry : KeyDic) {
        if (InList(entry.second, cell)) return true;
    }
    return false;
}

std::vector<int> MapGenerator::GetLeftKeyList() const {
    std::vector<int> list;
    if (TreeRoot >= 0 && !IsExistKeyGrid(TreeRoot)) list.push_back(TreeRoot);
    for (const auto* layer : {&TreeLayer1, &TreeLayer2, &TreeLayer3, &TreeLayer4}) {
        for (int c : *layer) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

std::vector<int> MapGenerator::GetLeftExtList() const {
    std::vector<int> list;
    for (const auto& block : BlockDic) {
        for (int c : block.gridExtIndexList) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

std::vector<int> MapGenerator::GetEliteExtList(const std::vector<int>& excluded) const {
    std::vector<int> list;
    for (const auto& block : BlockDic) {
        if (block.blockType != RandomMapBlockType::SECOND_LAYER_CHILD && block.blockType != RandomMapBlockType::THIRD_LAYER_CHILD)
            continue;
        if (InList(excluded, block.blockIndex)) continue;
        for (int c : block.gridExtIndexList) {
            if (!IsExistKeyGrid(c)) list.push_back(c);
        }
    }
    return list;
}

void MapGenerator::StepSixth() {
    AddKey(RandomMapKeyType::BORN, TreeRoot);

    if (TreeLayer4.size() >= 2) {
        int d0 = GetGridDis(TreeLayer4[0], TreeRoot);
        int d1 = GetGridDis(TreeLayer4[1], TreeRoot);
        if (d0 > d1) {
            AddKey(RandomMapKeyType::BOSS, TreeLayer4[0]);
            AddKey(RandomMapKeyType::BOX, TreeLayer4[1]);
        } else {
            AddKey(RandomMapKeyType::BOX, TreeLayer4[0]);
            AddKey(RandomMapKeyType::BOSS, TreeLayer4[1]);
        }
    } else {
        Log(base::LogLevel::Warning, "[CreateBossAndBox] >> fewer than two far cells; no boss and box");
    }

    if (!TreeLayer3.empty()) {
        int special = TreeLayer3[0];
        int max = 0;
        for (int c : TreeLayer3) {
            int d = GetGridDis(c, TreeRoot);
            if (d > max) {
                max = d;
                special = c;
            }
        }
        AddKey(RandomMapKeyType::SPECIAL, special);
    } else {
        Log(base::LogLevel::Warning, "[CreateSpecial] >> no layer-3 cell; no special cell");
    }

    const int events = GetRandom(m_Active->EVENT_MIN_NUM, m_Active->EVENT_MAX_NUM + 1);
    for (int i = 0; i < events; ++i) {
        auto free = GetLeftKeyList();
        if (free.empty()) {
            Log(base::LogLevel::Warning, "[CreateEvent] >> no free tree cell for " + std::to_string(events - i) + " more events");
            break;
        }
        AddKey(RandomMapKeyType::EVENT, free[static_cast<size_t>(GetRandom(0, static_cast<int>(free.size())))]);
    }
    for (auto free = GetLeftKeyList(); !free.empty(); free = GetLeftKeyList())
        AddKey(RandomMapKeyType::MONSTER, free[static_cast<size_t>(GetRandom(0, static_cast<int>(free.size())))]);

    int boss = -1;
    for (const auto& [kind, cells] : KeyDic) {
        if (kind == RandomMapKeyType::BOSS) boss = cells.front();
    }
    if (boss >= 0) {
        int water = GetIndexListToIndexMinDis(GetLeftExtList(), boss);
        if (water >= 0)
            AddKey(RandomMapKeyType::WATER, water);
        else
            Log(base::LogLevel::Warning, "[CreateWaterForBoss] >> no reachable free cell; no water");
    }

    std::vector<int> elites;
    std::vector<int> excluded;
    const int eliteCount = GetRandom(m_Active->ELITE_MIN_NUM, m_Active->ELITE_MAX_NUM + 1);
    for (int i = 0; i < eliteCount; ++i) {
        auto candidates = GetEliteExtList(excluded);
        if (candidates.empty()) {
            Log(base::LogLevel::Warning, "[CreateElite] >> no free cell for " + std::to_string(eliteCount - i) + " more elites");
            break;
        }
        int cell = candidates[static_cast<size_t>(GetRandom(0, static_cast<int>(candidates.size())))];
        excluded.push_back(GetBlockIndexByGridIndex(cell));
        elites.push_back(cell);
        AddKey(RandomMapKeyType::ELITE, cell);
    }

    if (elites.empty()) {
        Log(base::LogLevel::Warning, "[CreateWaterForElite] >> no elite; no water");
        return;
    }
    int elite = elites[static_cast<size_t>(GetRandom(0, static_cast<int>(elites.size())))];
    int water = GetIndexListToIndexMinDis(GetLeftExtList(), elite);
    if (water >= 0)
        AddKey(RandomMapKeyType::WATER, water);
    else
        Log(base::LogLevel::Warning, "[CreateWaterForElite] >> no reachable free cell; no water");
}

// ---------------------------------------------------------------- step seven

void MapGenerator::StepSeventh() {
    RefreshDrawType();
    CreateBanBlock();
    RefreshPassCode();
    RefreshBanCode();
}

int MapGenerator::TakeId(std::vector<int32_t>& ids) {
    if (ids.empty()) return 0;
    auto pos = static_cast<size_t>(GetRandom(0, static_cast<int>(ids.size())));
    int id = ids[pos];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(pos));
    return id;
}

void MapGenerator::RefreshDrawType() {
    const int pass = ToInt(RandomMapDrawType::PASS);
    for (const auto& block : BlockDic) {
        for (int c : block.gridIndexList) m_Map->Cell(c).drawType = pass;
    }
    for (const auto& layer : BlockPathDic) {
        for (const auto& path : layer) {
            for (int i = 1; i + 1 < path.count; ++i) m_Map->Cell(path.cells[static_cast<size_t>(i)]).drawType = pass;
        }
    }
    for (int c : PassExt) m_Map->Cell(c).drawType = pass;
    for (int c = 0; c < m_Map->CellCount(); ++c) {
        if (!IsPass(c)) m_Map->Cell(c).drawType = ToInt(RandomMapDrawType::BAN);
    }
    for (const auto& [kind, cells] : KeyDic) {
        for (int c : cells) {
            RandomMapGrid& grid = m_Map->Cell(c);
            switch (kind) {
                case RandomMapKeyType::BORN: continue;
                case RandomMapKeyType::MONSTER:
                    grid.drawType = ToInt(RandomMapDrawType::MONSTER);
                    grid.mapKeyID = TakeId(monsterIds);
                    break;
                case RandomMapKeyType::BOSS:
                    grid.drawType = ToInt(RandomMapDrawType::BOSS);
                    grid.mapKeyID = TakeId(bossIds);
                    break;
                case RandomMapKeyType::EVENT:
                    grid.drawType = ToInt(RandomMapDrawType::EVENT);
                    grid.mapKeyID = TakeId(eventIds);
                    break;
                case RandomMapKeyType::BOX:
                    grid.drawType = ToInt(RandomMapDrawType::BOX);
                    grid.mapKeyID = m_Active->BOX_ID;
                    break;
                case RandomMapKeyType::SPECIAL:
                    grid.drawType = ToInt(RandomMapDrawType::SPECIAL);
                    grid.mapKeyID = m_Active->SPECIAL_ID;
                    break;
                case RandomMapKeyType::ELITE:
                    grid.drawType = ToInt(RandomMapDrawType::ELITE);
                    grid.mapKeyID = TakeId(eliteIds);
                    break;
                case RandomMapKeyType::WATER: grid.drawType = ToInt(RandomMapDrawType::WATER); break;
                case RandomMapKeyType::SHOP:
                    grid.drawType = ToInt(RandomMapDrawType::SHOP);
                    grid.mapKeyID = TakeId(shopIds);
                    break;
            }
            SetPass(c, false);
        }
    }
    for (int c = 0; c < m_Map->CellCount(); ++c) m_Map->Cell(c).showFog = 1;
    for (const auto& block : BlockDic) {
        if (block.blockType != RandomMapBlockType::TREE_ROOT) continue;
        for (int c : block.gridIndexList) {
            m_Map->Cell(c).CloseFog();
            for (int n : Neighbours(c)) m_Map->Cell(n).CloseFog();
        }
    }
}

std::vector<int> MapGenerator::GrowGroup(std::vector<int>& pool) {
    std::vector<int> group{pool.front()};
    pool.erase(pool.begin());
    std::vector<int> ring;
    while (true) {
        GetRoundIndexByIndexList(group, ring);
        bool added = false;
        for (int c : ring) {
            auto it = std::find(pool.begin(), pool.end(), c);
            if (it == pool.end()) continue;
            pool.erase(it);
            group.push_back(c);
            added = true;
        }
        if (!added) break;
    }
    return group;
}

std::vector<RandomMapBanBlockTogather> MapGenerator::FindShapes(std::vector<int>& list, TogatherType type) const {
    auto lowerLeft = [](int x, int y) { return y % 2 == 0 ? std::pair{x, y - 1} : std::pair{x - 1, y - 1}; };
    auto lowerRight = [](int x, int y) { return y % 2 == 0 ? std::pair{x + 1, y - 1} : std::pair{x, y - 1}; };
    std::vector<RandomMapBanBlockTogather> shapes;
    std::vector<std::pair<int, int>> want;
    bool found = true;
    while (found) {
        found = false;
        for (size_t i = 0; i < list.size() && !found; ++i) {
            const int x = list[i] % GRID_X_NUM;
            const int y = list[i] / GRID_X_NUM;
            const std::pair<int, int> p{x, y};
            const std::pair<int, int> r{x + 1, y};
            switch (type) {
                case TogatherType::RHOMBOID1: want = {p, r, lowerLeft(x, y), lowerRight(x, y)}; break;
                case TogatherType::RHOMBOID2: want = {p, r, lowerRight(x, y), lowerRight(x + 1, y)}; break;
                case TogatherType::TRIANGLE1: want = {p, lowerLeft(x, y), lowerRight(x, y)}; break;
                case TogatherType::TRIANGLE2: want = {p, r, lowerRight(x, y)}; break;
            }
            RandomMapBanBlockTogather shape{type, {}};
            bool all = true;
            for (auto [cx, cy] : want) {
                if (cx < 0 || cy < 0 || cx >= GRID_X_NUM || cy >= GRID_Z_NUM || !InList(list, Cell(cx, cy))) {
                    all = false;
                    break;
                }
                shape.list.push_back(Cell(cx, cy));
            }
            if (!all) continue;
            for (int c : shape.list) list.erase(std::find(list.begin(), list.end(), c));
            shapes.push_back(std::move(shape));
            found = true;
        }
    }
    return shapes;
}

void MapGenerator::CreateBanBlock() {
    const int ban = ToInt(RandomMapDrawType::BAN);
    std::vector<int> pool;
    for (int y = GRID_Z_NUM - 1; y >= 0; --y) {
        for (int x = 0; x < GRID_X_NUM; ++x) {
            if (m_Map->Cell(Cell(x, y)).drawType == ban) pool.push_back(Cell(x, y));
        }
    }
    while (!pool.empty()) {
        RandomMapBanBlock component;
        component.gridIndexList = GrowGroup(pool);
        int key = component.gridIndexList.front();
        TempBanDic.emplace_back(key, std::move(component));
    }

    // The blocks no longer change: look each cell's block up once.
    std::array<int, kCells> blockOf;
    for (int c = 0; c < kCells; ++c) blockOf[static_cast<size_t>(c)] = GetBlockIndexByGridIndex(c);
    auto blockTypeOf = [&](int cell) -> std::optional<RandomMapBlockType> {
        int b = blockOf[static_cast<size_t>(cell)];
        if (b < 0) return std::nullopt;
        return Block(b).blockType;
    };
    auto newGroup = [&](RandomMapBanBlockType type, std::vector<int> cells) {
        RandomMapBanBlock group;
        group.banType = type;
        group.gridIndexList = std::move(cells);
        int key = group.gridIndexList.front();
        BanDic.emplace_back(key, std::move(group));
    };

    for (auto& [key, component] : TempBanDic) {
        for (int c : component.gridIndexList) {
            for (int n : Neighbours(c)) {
                int b = blockOf[static_cast<size_t>(n)];
                if (b >= 0 && !InList(component.connect, b)) component.connect.push_back(b);
            }
        }
        if (component.connect.size() <= 2) {
            component.banType = RandomMapBanBlockType::BOARD;
            newGroup(RandomMapBanBlockType::BOARD, component.gridIndexList);
        }
    }

    // Layer of each blocked cell once it is placed in a layer list: 1 to 3, 0 for none yet.
    std::vector<int> layerOf(kCells, 0);
    std::vector<std::pair<RandomMapBanBlock*, int>> setAside;
    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        for (int c : component.gridIndexList) {
            bool third = false, second = false, first = false;
            for (int n : Neighbours(c)) {
                auto type = blockTypeOf(n);
                if (!type) continue;
                third |= *type == RandomMapBlockType::THIRD_LAYER_CHILD;
                second |= *type == RandomMapBlockType::SECOND_LAYER_CHILD;
                first |= *type == RandomMapBlockType::FIRST_LAYER_CHILD;
            }
            if (third) {
                component.thirdLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 3;
            } else if (second) {
                component.secondLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 2;
            } else if (first) {
                component.firstLayerIndexList.push_back(c);
                layerOf[static_cast<size_t>(c)] = 1;
            } else {
                setAside.emplace_back(&component, c);
            }
        }
    }
    for (auto [component, c] : setAside) {
        int count[4] = {0, 0, 0, 0};
        for (int n : Neighbours(c)) ++count[layerOf[static_cast<size_t>(n)]];
        int layer = count[1] >= count[2] && count[1] >= count[3] ? 1 : (count[2] >= count[3] ? 2 : 3);
        (layer == 1 ? component->firstLayerIndexList : layer == 2 ? component->secondLayerIndexList : component->thirdLayerIndexList)
            .push_back(c);
        layerOf[static_cast<size_t>(c)] = layer;
    }

    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        while (!component.firstLayerIndexList.empty()) component.firstLayer.push_back(GrowGroup(component.firstLayerIndexList));
        while (!component.secondLayerIndexList.empty()) component.secondLayer.push_back(GrowGroup(component.secondLayerIndexList));
        while (!component.thirdLayerIndexList.empty()) component.thirdLayer.push_back(GrowGroup(component.thirdLayerIndexList));
    }
    for (auto& [key, component] : TempBanDic) {
        if (component.banType == RandomMapBanBlockType::BOARD) continue;
        for (auto& piece : component.firstLayer) newGroup(RandomMapBanBlockType::FIRST_LAYER, piece);
        for (auto& piece : component.secondLayer) newGroup(RandomMapBanBlockType::SECOND_LAYER, piece);
        for (auto& piece : component.thirdLayer) newGroup(RandomMapBanBlockType::THIRD_LAYER, piece);
    }

    for (auto& [key, group] : BanDic) {
        std::vector<int> free = group.gridIndexList;
        for (TogatherType type : {TogatherType::RHOMBOID1, TogatherType::RHOMBOID2, TogatherType::TRIANGLE1, TogatherType::TRIANGLE2}) {
            for (auto& shape : FindShapes(free, type)) group.together.push_back(std::move(shape));
        }
    }
}

void MapGenerator::Tile(int cell, int sprite) {
    RandomMapGrid& grid = m_Map->Cell(cell);
    grid.loadCode = true;
    grid.sprite = sprite;
}

void MapGenerator::CodeCells(const std::vector<int>& uncoded, const RandomMapDrawCodeMode& mode) {
    if (mode.mode == 2) {
        for (int c : uncoded) Tile(c, mode.sprite);
        return;
    }
    if (mode.mode != 1 || uncoded.empty()) return;
    const int n = static_cast<int>(uncoded.size());
    // Float32 on purpose: the count must match the one the scripts' data was tuned against.
    const float share = static_cast<float>(mode.modeArg) / 10.0f;
    const float scaled = static_cast<float>(n) * share;
    const int k = static_cast<int>(std::ceil(scaled));
    for (int pos : GetRandomList(0, n, k)) Tile(uncoded[static_cast<size_t>(pos)], mode.sprite);
}

void MapGenerator::RefreshPassCode() {
    std::vector<int> uncoded;
    for (const auto& code : m_Active->CodeList) {
        if (code.pass != 1) continue;
        RandomMapBlock* target = nullptr;
        for (auto& block : BlockDic) {
            if (static_cast<int>(block.blockType) == code.layer && !block.loadCode) {
                target = &block;
                break;
            }
        }
        if (target == nullptr) continue;
        target->loadCode = true;
        for (const auto& mode : code.modeList) {
            uncoded.clear();
            for (int c : target->gridIndexList) {
                if (!m_Map->Cell(c).loadCode) uncoded.push_back(c);
            }
            CodeCells(uncoded, mode);
        }
    }
}

void MapGenerator::RefreshBanCode() {
    std::vector<int> u;
    std::vector<int> taken;
    std::vector<int> ring;
    for (const auto& code : m_Active->CodeList) {
        if (code.pass != 2) continue;
        RandomMapBanBlock* target = nullptr;
        for (auto& [key, group] : BanDic) {
            if (static_cast<int>(group.banType) == code.layer && !group.loadCode) {
                target = &group;
                break;
            }
        }
        if (target == nullptr) continue;
        target->loadCode = true;
        for (const auto& mode : code.modeList) {
            u.clear();
            for (int c : target->gridIndexList) {
                if (!m_Map->Cell(c).loadCode) u.push_back(c);
            }
            if (u.empty()) continue;
            auto take = [&](int c) {
                u.erase(std::find(u.begin(), u.end(), c));
                taken.push_back(c);
            };
            taken.clear();
            switch (mode.mode) {
                case 1:
                case 2: CodeCells(u, mode); break;
                case 3:
                    for (int round = 0; round < mode.modeArg; ++round) {
                        if (taken.empty()) {
                            take(u[static_cast<size_t>(GetRandom(0, static_cast<int>(u.size())))]);
                            continue;
                        }
                        std::vector<int> body(taken.begin(), taken.end() - 1);
                        GetRoundIndexByIndexList(body, ring);
                        for (int n : Neighbours(taken.back())) {
                            if (InList(u, n) && (taken.size() == 1 || !InList(ring, n))) {
                                take(n);
                                break;
                            }
                        }
                    }
                    for (int c : taken) Tile(c, mode.sprite);
                    break;
                case 4:
                    take(u[static_cast<size_t>(GetRandom(0, static_cast<int>(u.size())))]);
                    for (int round = 0; round < mode.modeArg; ++round) {
                        GetRoundIndexByIndexList(taken, ring);
                        for (int c : ring) {
                            if (InList(u, c)) take(c);
                        }
                    }
                    for (int c : taken) Tile(c, mode.sprite);
                    break;
                case 5:
                    for (const auto& shape : target->together) {
                        if (static_cast<int>(shape.type) != mode.modeArg) continue;
                        for (int c : shape.list) m_Map->Cell(c).loadCode = true;
                        m_Map->Cell(shape.list.front()).sprite = mode.sprite;
                    }
                    break;
                default: break;
            }
        }
    }
}

}  // namespace GameMain::Runtime
