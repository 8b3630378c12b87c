#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hexmap/GeneratedMap.h"
#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/MapGenerator.h"
#include "platform/base/OrderedMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScriptComponent.h"

namespace GameMain::Runtime {

// The exploration map on its scene object: a generated cell grid with, per cell, a base
// tile carrying the cell's Hexagon, under six layer parents below the map's own object.
// The layout itself comes from the engine-free MapGenerator.
class RandomMap : public eng::ScriptComponent {
public:
    static constexpr int kLayers = 6;
    using GridMap = base::OrderedMap<base::Vector2, std::shared_ptr<RandomMapGrid>>;

    RandomMap();

    // Generates a map from config (null: the last configuration) with seed, or with the low
    // 32 bits of the local clock's ticks when none is given, then replaces the previous map's
    // objects and records. Null, with the error logged and the previous map and its objects
    // left as they were, when the generator refuses or gives up.
    std::shared_ptr<GeneratedMap> CreateMap(const RandomMapConfig* config, std::optional<int32_t> seed = std::nullopt);
    // The scripts' CreateMap: the configuration table (null: the last configuration) is
    // parsed and checked whole before anything changes, then generated as above. Null on a
    // refusal, with its reason in error as well as in the log.
    std::shared_ptr<GeneratedMap> CreateMapFromTable(const RandomMapConfig::Table* table, std::optional<int32_t> seed,
                                                     std::string& error);

    // The current map; null before the first generation.
    const std::shared_ptr<GeneratedMap>& CurrentMap() const { return m_Map; }
    // The cells as scripts see them: one map object for the component's life, refilled by
    // each generation (so a script holding it sees the current cells); empty before the first.
    const std::shared_ptr<GridMap>& GetCurMap() const { return m_GridDic; }
    // Null with "[GetGridByIndex] >> index Error" logged for a key that is no cell.
    std::shared_ptr<RandomMapGrid> GetGridByIndex(base::Vector2 key) const;
    // The Hexagon of the cell's base tile; null with "[GetGridHexagonByIndex] >> index Error"
    // logged for a key that is no cell (or a tile already gone).
    Hexagon* GetGridHexagonByIndex(base::Vector2 key) const;
    std::shared_ptr<RandomMapGrid> GetRandomMapGrid(int32_t x, int32_t y) const;
    // The player's cell, else the birth cell; (-1, -1) before any generation.
    base::Vector2 GetPlayerCurPos() const;

    eng::Ref<eng::GameObject> LayerPrefab0;  // base tile template, with a Hexagon
    int32_t GRID_X_NUM = MapGenerator::GRID_X_NUM;
    int32_t GRID_Z_NUM = MapGenerator::GRID_Z_NUM;
    // Cell placement, read when a map is built.
    float GRID_X_OFFSET = GeneratedMap::GRID_X_OFFSET;
    float GRID_X_WIDTH = GeneratedMap::GRID_X_WIDTH;
    float GRID_Z_HEIGHT = GeneratedMap::GRID_Z_HEIGHT;
    // "Layer0" to "Layer5".
    std::array<eng::Ref<eng::GameObject>, kLayers> LayerParent;
    eng::Ref<HexManager> HexMgr;
    // Node of the cell the player stands on; set by the drawing.
    std::shared_ptr<HexNode> playerHex;

private:
    // Framework log; the last error of a generation is kept for the script's error.
    void Log(base::LogLevel level, const std::string& text);
    void ClearCreateObj();
    void StepZero(GeneratedMap& map);
    eng::GameObject* MakeBaseTile(const RandomMapGrid& grid);

    MapGenerator m_Generator;
    std::shared_ptr<GeneratedMap> m_Map;
    std::shared_ptr<GridMap> m_GridDic = std::make_shared<GridMap>();
    std::string m_LastError;
};

}  // namespace GameMain::Runtime
