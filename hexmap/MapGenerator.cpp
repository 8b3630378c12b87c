// The driver: per CreateMap one random stream and one copy of the configuration's id lists;
// attempts of steps one to four on fresh state until every block is laid out, then five to seven.
#include "hexmap/MapGenerator.h"

#include <memory>
#include <string>
#include <utility>

namespace GameMain::Runtime {

// Builds the neighbour table once, since the grid size is fixed. Column is c % 11 and row c / 11,
// the reverse of Cell: cell 25 is (3, 2), and 2 * 11 + 3 = 25.
MapGenerator::MapGenerator(RandomMapLog log) : m_Log(std::move(log)) {
    m_Neighbours.resize(CELL_NUM);
    for (int c = 0; c < CELL_NUM; ++c) {
        base::Vector2 key(static_cast<float>(c % GRID_X_NUM), static_cast<float>(c / GRID_X_NUM));
        for (base::Vector2 n : GeneratedMap::RoundIndexByIndex(key, GRID_X_NUM, GRID_Z_NUM))
            m_Neighbours[static_cast<size_t>(c)].push_back(Cell(static_cast<int>(n.x), static_cast<int>(n.y)));
    }
    m_Mark.assign(CELL_NUM, 0);
}

std::shared_ptr<GeneratedMap> MapGenerator::CreateMap(const RandomMapConfig* config, int32_t seed, int gridXNum, int gridZNum) {
    // Reseeding on each call makes the result independent of maps generated before.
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
    // The configuration is copied, so a later call may pass null; the copy is skipped when the
    // caller hands back the one stored here.
    if (config != nullptr && (!m_Config || config != &*m_Config)) m_Config = *config;

    auto map = std::make_shared<GeneratedMap>(GRID_X_NUM, GRID_Z_NUM);
    Begin(*map, random, *m_Config);
    ResetMap();
    int attempts = 0;
    bool built = false;
    while (!built && attempts < kAttemptCap) {
        ++attempts;
        // Only the state is renewed: the random stream runs on from where the failed attempt left
        // it, and the id lists are not copied again.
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
    // The steps work on m_Pass, so the nodes get their final flags only here, before the map
    // becomes current.
    ApplyPassFlags();
    map->TreeRoot = TreeRoot < 0 ? base::Vector2(-1, -1) : map->Node(TreeRoot)->index;
    map->attempts = attempts;
    // m_Map is a plain pointer that owns nothing; it is cleared on both ways out once generation
    // has begun, and the shared pointer alone keeps the map alive.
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
    // Copies, because ids are removed as they are handed out and the stored configuration has to
    // serve later maps.
    bossIds = config.BOSS_RANDOM_LIST;
    eliteIds = config.ELITE_RANDOM_LIST;
    monsterIds = config.MONSTER_RANDOM_LIST;
    eventIds = config.EVENT_RANDOM_LIST;
    shopIds = config.SHOP_RANDOM_LIST;
}

// Clears what steps one to four build up. The block roles, such as RootLayerBlock, are not cleared
// here; StepFourth assigns them again as it goes.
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

// Adds the results of steps five to seven, which run once per map after the attempts, so the retry
// loop needs only ResetAttempt.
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

}  // namespace GameMain::Runtime
