// Step three, pairing: reads the units and the pass flags; leaves each unit matched with a
// partner by a route of at most five cells (UnitPath, MatchUnitIndexList), or the attempt incomplete.
#include "hexmap/MapGenerator.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace GameMain::Runtime {

// Each successful round matches exactly two units, so the loop ends. With an odd number of units
// to match, the last one finds no partner and the attempt fails. The leftover units are reset
// between rounds because TryMatchUnit appends to pathList and the new connection invalidates the
// old candidates.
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

// Caches the rings once for all rounds, which holds as long as no unit's gridIndexList changes.
// The THREE_SPECIAL units are included although they are never matched, so that their rings count
// among those closed to other pairs.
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
    // This must follow the opening above: a ring cell next to a chosen connection is opened there
    // and has to end up closed.
    m_Pass &= ~(m_UnitRingCover.Others(m_UnitRings[static_cast<size_t>(self.unitIndex)], m_UnitRings[static_cast<size_t>(target.unitIndex)]) |
                m_UnitPathClosed);
}

RandomMapPath MapGenerator::FindUnitMinPath(const RandomMapUnit& self, const RandomMapUnit& target) {
    return FindMinPath(self.gridIndexList, target.gridIndexList, self.unitIndex, target.unitIndex);
}

// Returns a position in u.pathList, not in the preferred list, or -1 when there is no such list.
// It compares the weights of the partners, so the weights of all open units must have been
// computed first.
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

// Finds a unit that would lose both its partners if the heaviest unit were served first. Say unit
// 3 can reach only 5 and 7, and 5 is the heaviest and prefers 7: joining 5 and 7 would strand unit
// 3, so 3 is returned to choose before them.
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
        // A single unit without a partner ends the whole attempt, since matching others only
        // closes more cells.
        if (self.pathList.empty()) return false;
        CountCandidates(self);
        self.unitWeight = Weight(self.pathX, self.pathY, self.pathZ);
        ranking.emplace_back(s, self.unitWeight);
    }
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

    // A unit with just one candidate goes first, because another match could take its only
    // partner.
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
        // The ranking is not empty: StepThird calls this only while some unit that needs a partner
        // has none.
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
    // Both units hold the same route, running from first to second, so b's copy does not start at
    // b.
    a.matchPath = b.matchPath = connection;
    RecordUnitPath(a);
    return true;
}

// Called for one unit of the pair only, so MatchUnitIndexList gets one entry per pair, as
// InitFirstLayer expects. The inner cells stay closed to later routes, and the closed set is
// rebuilt for the next SetUnitPassFlags.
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

}  // namespace GameMain::Runtime
