#include "hexmap/HexmapComponentTypes.h"

#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapCreate.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

void HexmapComponentTypes::Register() {
    using eng::ComponentTypes;
    ComponentTypes::Register<Hexagon>("Hexagon");
    ComponentTypes::Register<HexManager>("HexManager");
    ComponentTypes::Register<RandomMap>("RandomMap")
        .Field("LayerPrefab0", &RandomMap::LayerPrefab0)
        .Field("GRID_X_NUM", &RandomMap::GRID_X_NUM)
        .Field("GRID_Z_NUM", &RandomMap::GRID_Z_NUM)
        .Field("GRID_X_OFFSET", &RandomMap::GRID_X_OFFSET)
        .Field("GRID_X_WIDTH", &RandomMap::GRID_X_WIDTH)
        .Field("GRID_Z_HEIGHT", &RandomMap::GRID_Z_HEIGHT);
    ComponentTypes::Register<RandomMapCreate>("RandomMapCreate").Field("map", &RandomMapCreate::map);
}

}  // namespace GameMain::Runtime
