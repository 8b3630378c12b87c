#include "hexmap/HexmapComponentTypes.h"

#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/RandomMap.h"
#include "platform/engine/ComponentTypes.h"

namespace GameMain::Runtime {

void HexmapComponentTypes::Register() {
    using eng::ComponentTypes;
    ComponentTypes::Register<Hexagon>("Hexagon");
    ComponentTypes::Register<HexManager>("HexManager");
    ComponentTypes::Register<RandomMap>("RandomMap")
        .Field("LayerPrefab0", &RandomMap::LayerPrefab0)
        .Field("GRID_X_NUM", &RandomMap::GRID_X_NUM)
        .Field("GRID_Z_NUM", &RandomMap::GRID_Z_NUM);
}

}  // namespace GameMain::Runtime
