#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "hexmap/GeneratedMap.h"
#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/MapGenerator.h"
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

    RandomMap();

    // Generates a map from config (null: the last configuration) with seed, or with the low
    // 32 bits of the local clock's ticks when none is given, then replaces the previous map's
    // objects and records. Null, with the error logged and the previous map and its objects
    // left as they were, when the generator refuses or gives up. The script binding calls this
    // with the configuration it parsed.
    std::shared_ptr<GeneratedMap> CreateMap(const RandomMapConfig* config, std::optional<int32_t> seed = std::nullopt);

    // The current map; null before the first generation.
    const std::shared_ptr<GeneratedMap>& CurrentMap() const { return m_Map; }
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
    // "Layer0" to "Layer5".
    std::array<eng::Ref<eng::GameObject>, kLayers> LayerParent;
    eng::Ref<HexManager> HexMgr;
    // Node of the cell the player stands on; set by the drawing.
    std::shared_ptr<HexNode> playerHex;

private:
    void ClearCreateObj();
    void StepZero(GeneratedMap& map);
    eng::GameObject* MakeBaseTile(const RandomMapGrid& grid);

    MapGenerator m_Generator;
    std::shared_ptr<GeneratedMap> m_Map;
};

}  // namespace GameMain::Runtime
