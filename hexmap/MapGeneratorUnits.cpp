// Step one, the units: reads the random stream; splits the grid into 16 areas of 2 x 2 cells
// and leaves a unit of two or three cells in each, closed in the pass flags with the rings of the two special ones.
#include "hexmap/MapGenerator.h"

#include <vector>

namespace GameMain::Runtime {

namespace {

using Style = std::vector<int>;

// Made on first use, so that maps can be generated during static initialisation.
const std::vector<Style>& StyleTable(bool three, bool odd) {
    // The numbers are positions within an area, in the order InitSplit stores its cells: 0 and 1
    // share the first column, 0 and 2 the first row. The odd and even sets differ in the diagonal
    // they use, 1 with 2 or 0 with 3, and every three-cell style contains its set's diagonal.
    static const std::vector<Style> twoOdd = {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}};
    static const std::vector<Style> twoEven = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}};
    static const std::vector<Style> threeOdd = {{0, 1, 2}, {1, 2, 3}};
    static const std::vector<Style> threeEven = {{0, 1, 3}, {0, 2, 3}};
    return three ? (odd ? threeOdd : threeEven) : (odd ? twoOdd : twoEven);
}

}  // namespace

void MapGenerator::StepFirst() {
    InitSplit();
    RandomUnit();
    CreateUnit();
}

// Areas start three cells apart but are two wide, which leaves a free line between neighbours.
// Area 5 is row 1, column 1, so it starts at (3, 3) and covers 3 to 4 both ways.
void MapGenerator::InitSplit() {
    for (int r = 0; r < UNIT_NUM; ++r) {
        for (int c = 0; c < UNIT_NUM; ++c) {
            int x0 = c * (UNIT_NUM - 1);
            int z0 = r * (UNIT_NUM - 1);
            SplitDic.push_back({Cell(x0, z0), Cell(x0, z0 + 1), Cell(x0 + 1, z0), Cell(x0 + 1, z0 + 1)});
        }
    }
    // Each draw takes one of the two border areas beside a corner, for example 1 or 4 next to area
    // 0. The pairs share no number, so the four keys are distinct.
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 4 : 1);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 7 : 2);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 13 : 8);
    SplitKeyList.push_back(GetRandom(0, 2) != 0 ? 14 : 11);
    for (int k = 0; k < static_cast<int>(SplitDic.size()); ++k) {
        if (!InList(SplitKeyList, k)) SplitOtherList.push_back(k);
    }
}

void MapGenerator::RandomUnit() {
    // What the two quotas leave over of the 16 areas; FillThreeSpecialUnit expects this to be 2.
    // They are picked from SplitOtherList, so a key area is never special.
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
        // MakeUnit adds to UnitDic, so this counts the units still to make, the current one
        // included.
        int remaining = UNIT_TWO_STYLE_NUM + UNIT_THREE_STYLE_NUM - static_cast<int>(UnitDic.size());
        bool three;
        // With special at 2, the last two turns force a three while fewer than two exist: if none
        // was made before, both become threes. The forced and capped cases draw no number for the
        // type, so changing them alters the map a seed gives.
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
    // Area rows start at grid row 0, 3, 6 and 9, so the parity of the area row is also that of its
    // first grid row.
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
    // Special units are entered here too, which is how FillThreeSpecialUnit notices a key used
    // twice.
    UnitDic.push_back(k);
}

void MapGenerator::CreateUnit() {
    for (int k : UnitDic) {
        for (int c : Unit(k).gridIndexList) SetPass(c, false);
    }
}

// Needs the keys chosen by RandomUnit. A bad key ends the loop, so the count check below then logs
// a second error; neither error stops the caller.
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

// Closes the cells around each special unit, while CreateThreeSpecialUnit closes the unit's own.
// Both do nothing until FillThreeSpecialUnit has filled the list.
void MapGenerator::SetThreeSpecialUnitNotCanPass() {
    for (int k : ThreeSpecialUnitDic) {
        GetRoundIndexByIndexList(Unit(k).gridIndexList, m_Ring);
        for (int c : m_Ring) SetPass(c, false);
    }
}

}  // namespace GameMain::Runtime
