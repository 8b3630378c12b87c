#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "hexmap/CellSet.h"
#include "hexmap/GeneratedMap.h"
#include "hexmap/RandomMapBanBlock.h"
#include "hexmap/RandomMapBlock.h"
#include "hexmap/RandomMapConfig.h"
#include "hexmap/RandomMapLog.h"
#include "hexmap/RandomMapUnit.h"
#include "hexmap/RingCover.h"
#include "platform/base/IRandomSource.h"
#include "platform/engine/Random.h"

namespace GameMain::Runtime {

// The seven-step layout generator. A map is a pure function of (configuration, seed): one
// random stream per CreateMap, insertion order everywhere, stable sorts on ties.
//
// Cells are handled as row-major cell numbers of the 11 x 11 grid. The driver lives in
// MapGenerator.cpp, the operations the steps share in MapGeneratorCells.cpp, and each step in
// its own file: Units (one), Pairing (three), Blocks and BlockTree (four), Tree (five), Keys
// (six), Tiles (seven).
//
// Test seams: the steps and the state are public so that a test can set up a state by hand
// and run one step, and StepFourth is virtual so that a test can make every attempt fail.
class MapGenerator {
public:
    static constexpr int GRID_X_NUM = 11;
    static constexpr int GRID_Z_NUM = 11;
    static constexpr int CELL_NUM = GRID_X_NUM * GRID_Z_NUM;
    static constexpr int UNIT_NUM = 4;
    static constexpr int UNIT_TWO_STYLE_NUM = 12;
    static constexpr int UNIT_THREE_STYLE_NUM = 2;
    static constexpr int kAttemptCap = 1000;

    explicit MapGenerator(RandomMapLog log = {});
    virtual ~MapGenerator() = default;
    MapGenerator(const MapGenerator&) = delete;
    MapGenerator& operator=(const MapGenerator&) = delete;

    // Generates a map with config, or with the last configuration when config is null. Refused
    // with a logged error and null, the current map and configuration unchanged, for a grid
    // other than 11 x 11 or when there is no configuration; past the attempt cap the error is
    // logged, null returned and the previous map stays current.
    std::shared_ptr<GeneratedMap> CreateMap(const RandomMapConfig* config, int32_t seed, int gridXNum = GRID_X_NUM,
                                            int gridZNum = GRID_Z_NUM);
    std::shared_ptr<GeneratedMap> CreateMap(const RandomMapConfig* config, base::IRandomSource& random,
                                            int gridXNum = GRID_X_NUM, int gridZNum = GRID_Z_NUM);
    const std::shared_ptr<GeneratedMap>& CurrentMap() const { return m_Current; }
    const std::optional<RandomMapConfig>& Config() const { return m_Config; }

    // Binds the map that the steps work on, the random source and the configuration (whose id
    // lists are copied for this generation).
    void Begin(GeneratedMap& map, base::IRandomSource& random, const RandomMapConfig& config);

    // --- shared operations
    int GetRandom(int min, int max) { return m_Random->Range(min, max); }
    std::vector<int> GetRandomList(int min, int max, int num);
    // Ring of a cell list: neighbours not in the list, each once, in list and slot order.
    void GetRoundIndexByIndexList(const std::vector<int>& target, std::vector<int>& ring);
    std::vector<int> GetRoundIndexByIndexList(const std::vector<int>& target);
    // The route finder's cell count from one cell to another (0 for no route), over the pass
    // flags below.
    int GetGridDis(int from, int to) const;
    int GetIndexListToIndexMaxDis(const std::vector<int>& list, int to);
    // The first nearest candidate that has a route; -1 when none has.
    int GetIndexListToIndexMinDis(const std::vector<int>& list, int to);
    const std::vector<int>& Neighbours(int cell) const { return m_Neighbours[static_cast<size_t>(cell)]; }
    // While a map is bound its pass flags live here (Begin reads them from the nodes);
    // ApplyPassFlags writes them back, as CreateMap does once the map is done.
    void SetPass(int cell, bool pass) { m_Pass.Set(cell, pass); }
    bool IsPass(int cell) const { return m_Pass.Has(cell); }
    void ApplyPassFlags() const;
    void ResetHexagon();
    static int Cell(int x, int y) { return y * GRID_X_NUM + x; }

    // --- step one: the units, the special units
    void StepFirst();
    void InitSplit();
    void RandomUnit();
    void MakeUnit(int k, RandomMapUnitType type);
    void CreateUnit();
    void FillThreeSpecialUnit();
    void CreateThreeSpecialUnit();
    void SetThreeSpecialUnitNotCanPass();
    RandomMapUnit& Unit(int number) { return m_Units[static_cast<size_t>(number)]; }

    // --- step three: pairing
    bool StepThird();
    void InitUnitRound();
    bool IsMatchSuccess() const;
    bool TryMatchUnit();
    void SetUnitPassFlags(const RandomMapUnit& self, const RandomMapUnit& target);
    RandomMapPath FindUnitMinPath(const RandomMapUnit& self, const RandomMapUnit& target);
    // Position in u.pathList of the preferred partner's connection.
    int PreferredUnitPath(const RandomMapUnit& u) const;
    int GetUnitHaveTwoPath(int highestWeightUnit) const;
    void RecordUnitPath(RandomMapUnit& first);

    // --- step four: blocks and connections, then the block tree
    virtual bool StepFourth();  // virtual: a test seam
    void InitFirstLayer();
    // Ranking of the unplaced blocks, highest weight first; nothing when one has no candidate.
    std::optional<std::vector<std::pair<int, int>>> CalcWeight();
    int CalcSingleWeight(RandomMapBlock& block);
    bool FindBlockCandidates(RandomMapBlock& self);
    void SetBlockPassFlags(const RandomMapBlock& self, const RandomMapBlock& target);
    RandomMapPath FindBlockMinPath(const RandomMapBlock& self, const RandomMapBlock& target);
    // The first shortest route of at most five cells from a cell of self to a cell of target,
    // as the route finder gives it, trying self's cells and then target's in order.
    RandomMapPath FindMinPath(const std::vector<int>& self, const std::vector<int>& target, int selfOwner, int targetOwner);
    void RecordBlockPath(RandomMapMediaType type, const RandomMapPath& path);
    void RecordTempBlockPath(const RandomMapBlock& block);
    void ResetTempBlockPath();
    // Left child of parent from its current lists; -1 when it has no candidate.
    int ChooseLeftChild(int parent, RandomMapMediaType layer);
    // Right child of parent; -1 when the stage fails.
    int ChooseRightChild(int parent, RandomMapMediaType layer);
    bool CreateRootLayer();
    bool InitThirdLayer();
    bool TryCreatThirdLayer();
    bool TryMatchBlock(int self, int target);
    void MatchBlock(int style);
    RandomMapBlock& Block(int number) { return BlockDic[static_cast<size_t>(number)]; }
    std::vector<RandomMapPath>& BlockPaths(RandomMapMediaType layer) {
        return BlockPathDic[static_cast<size_t>(static_cast<int>(layer) - static_cast<int>(RandomMapMediaType::TREE_LAYER1))];
    }

    // --- step five: tree cells and growth
    void StepFifth();
    void RefreshMapGrid();
    void CreateTree();
    void RefreshMapBlock();
    void SecondLayerBlockToTreeLayer3();
    void TryPassExt();
    bool IsExistTree(int cell) const;
    bool IsSingleBlock(const std::vector<int>& list) const;
    int GetBlockIndexByGridIndex(int cell) const;
    bool IsBlockRoundList(int cell, int blockIndex) const;

    // --- step six: key content
    void StepSixth();
    void AddKey(RandomMapKeyType kind, int cell);
    bool IsExistKeyGrid(int cell) const;
    std::vector<int> GetLeftKeyList() const;
    std::vector<int> GetLeftExtList() const;
    std::vector<int> GetEliteExtList(const std::vector<int>& excluded) const;

    // --- step seven: draw types and tile codes
    void StepSeventh();
    void RefreshDrawType();
    void CreateBanBlock();
    void RefreshPassCode();
    void RefreshBanCode();
    // Grows a group from pool (cells still in it have inPool set), seeded with its first cell.
    std::vector<int> GrowGroup(std::vector<int>& pool);
    std::vector<RandomMapBanBlockTogather> FindShapes(std::vector<int>& list, TogatherType type) const;
    // Codes mode 1 or 2 over the uncoded cells.
    void CodeCells(const std::vector<int>& uncoded, const RandomMapDrawCodeMode& mode);
    void Tile(int cell, int sprite);

    // --- state of the attempt and of the map
    std::vector<std::array<int, 4>> SplitDic;
    std::vector<int> SplitKeyList;
    std::vector<int> SplitOtherList;
    std::vector<int> threeSpecialIndex;
    std::vector<int> UnitDic;  // unit numbers in insertion order
    std::vector<int> ThreeSpecialUnitDic;
    std::vector<int> UnitPath;
    std::vector<int> MatchUnitIndexList;
    std::vector<RandomMapBlock> BlockDic;  // position is the block number
    std::vector<int> BlockPath;
    std::array<std::vector<RandomMapPath>, 3> BlockPathDic;
    std::vector<int> TempBlockPath;
    int RootLayerBlock = -1;
    int FirstLayerLeftBlock = -1;
    int FirstLayerRightBlock = -1;
    int SecondLayerLeftLeftBlock = -1;
    int SecondLayerLeftRightBlock = -1;
    int SecondLayerRightLeftBlock = -1;
    int SecondLayerRightRightBlock = -1;
    std::vector<int> SecondLayerBlock;
    std::vector<int> ThirdLayerBlock;
    int TreeRoot = -1;
    std::vector<int> TreeLayer1, TreeLayer2, TreeLayer3, TreeLayer4;
    std::vector<int> PassExt;
    std::vector<std::pair<RandomMapKeyType, std::vector<int>>> KeyDic;
    std::vector<std::pair<int, RandomMapBanBlock>> TempBanDic;
    std::vector<std::pair<int, RandomMapBanBlock>> BanDic;
    // This generation's copies of the configuration's id lists, consumed as ids are handed out.
    std::vector<int32_t> bossIds, eliteIds, monsterIds, eventIds, shopIds;

protected:
    void ResetAttempt();
    void ResetMap();
    void Log(base::LogLevel level, const std::string& text) const {
        if (m_Log) m_Log(level, text);
    }

private:
    // The neighbours of the cells of s that are not in s.
    static CellSet Ring(CellSet s);
    // The weight of a unit or block from its candidate counts at 1, 2 and 3 cells between.
    static int Weight(int x, int y, int z) { return 664 - 73 * x - 9 * y - z; }
    // Counts a unit's or block's candidate routes by their cells between.
    template <typename T>
    static void CountCandidates(T& owner) {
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
    static const std::vector<int>* PreferredList(const T& owner) {
        if (owner.pathX > 0) return &owner.pathXList;
        if (owner.pathY > 0) return &owner.pathYList;
        if (owner.pathZ > 0) return &owner.pathZList;
        return nullptr;
    }
    bool InList(const std::vector<int>& list, int cell) const;
    int TakeId(std::vector<int32_t>& ids);
    void ClosePathInterior(const RandomMapPath& path, std::vector<int>& into, CellSet& member);
    void RecomputeBlockPathRings();
    // The route finder's route of length cells from start to target into path, given the
    // layers of the breadth-first search from start (layers[d]: the cells d steps away).
    void TraceRoute(int start, int target, int length, const std::array<CellSet, RandomMapPath::kMaxCells - 1>& layers,
                    RandomMapPath& path) const;

    RandomMapLog m_Log;
    std::optional<RandomMapConfig> m_Config;
    const RandomMapConfig* m_Active = nullptr;
    std::shared_ptr<GeneratedMap> m_Current;
    GeneratedMap* m_Map = nullptr;
    base::IRandomSource* m_Random = nullptr;
    eng::Random m_Engine;
    std::array<RandomMapUnit, UNIT_NUM * UNIT_NUM> m_Units;
    std::vector<std::vector<int>> m_Neighbours;
    std::vector<uint32_t> m_Mark;
    uint32_t m_Stamp = 0;
    std::vector<int> m_Ring;
    CellSet m_Pass;
    // Set forms of UnitPath, BlockPath and TempBlockPath; the Closed sets add their rings.
    CellSet m_UnitPathCells, m_UnitPathClosed;
    CellSet m_BlockPathCells, m_TempBlockPathCells, m_BlockPathClosed;
    // Rings of the units by unit number and of the blocks by block number, as sets.
    std::array<CellSet, UNIT_NUM * UNIT_NUM> m_UnitRings{};
    std::vector<CellSet> m_BlockRings;
    RingCover m_UnitRingCover, m_BlockRingCover;
};

}  // namespace GameMain::Runtime
