// Step four, blocks and connections: reads the matched units and their routes; leaves the
// blocks (BlockDic) and the connections kept or on trial between them (BlockPath, TempBlockPath).
#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace GameMain::Runtime {

// Turns each matched pair into one block: the first unit's cells, the inner cells of their route,
// then the partner's cells. MatchUnitIndexList names one unit of a pair, so no pair yields two
// blocks. The units in ThreeSpecialUnitDic follow as blocks of their own. BlockDic has to be empty
// on entry, because blockIndex must equal the position in it: m_BlockRings is filled by position
// and read by blockIndex.
void MapGenerator::InitFirstLayer() {
    ResetHexagon();
    for (size_t k = 0; k < MatchUnitIndexList.size(); ++k) {
        const RandomMapUnit& a = Unit(MatchUnitIndexList[k]);
        const RandomMapUnit& b = Unit(a.matchIndex);
        RandomMapBlock& block = BlockDic.emplace_back();
        block.blockIndex = static_cast<int>(k);
        block.gridIndexList = a.gridIndexList;
        // The end cells already belong to the two units, so a route of four cells adds cells 1 and
        // 2, and a route of two adds none.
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

// Rebuilds the cached set that SetBlockPassFlags closes. It must run after a change to either cell
// set, or later searches work with stale rings.
void MapGenerator::RecomputeBlockPathRings() {
    m_BlockPathClosed = m_BlockPathCells | Ring(m_BlockPathCells) | m_TempBlockPathCells | Ring(m_TempBlockPathCells);
}

void MapGenerator::SetBlockPassFlags(const RandomMapBlock& self, const RandomMapBlock& target) {
    // As for units, with the kept and the trial connections both closed with their rings.
    const CellSet a = m_BlockRings[static_cast<size_t>(self.blockIndex)];
    const CellSet b = m_BlockRings[static_cast<size_t>(target.blockIndex)];
    m_Pass |= (a | b) & ~(m_BlockPathCells | m_TempBlockPathCells);
    // Closing comes after opening and wins: a cell in one of the two rings that also touches a
    // connection ends up closed.
    m_Pass &= ~(m_BlockRingCover.Others(a, b) | m_BlockPathClosed);
}

RandomMapPath MapGenerator::FindBlockMinPath(const RandomMapBlock& self, const RandomMapBlock& target) {
    return FindMinPath(self.gridIndexList, target.gridIndexList, self.blockIndex, target.blockIndex);
}

// Appends to pathList without clearing it, so callers run MatchReset first. The pass flags stay as
// the last pair tried left them.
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

// One unplaced block without a candidate fails the whole ranking, while having no unplaced block
// gives an empty one. Ties keep BlockDic order: weights 5, 8, 8 for blocks 0, 1, 2 rank as 1, 2,
// 0.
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

// The set keeps duplicates out of the list when two routes share a cell. The ends stay open, being
// cells of the joined blocks.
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
    // Reopening has to come before the set is cleared, since the set is what names the trial
    // cells.
    m_Pass |= m_TempBlockPathCells;
    m_TempBlockPathCells = {};
    TempBlockPath.clear();
    RecomputeBlockPathRings();
}

}  // namespace GameMain::Runtime
