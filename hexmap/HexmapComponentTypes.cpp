/*
 * Ties each component class of the map to the name under which the engine knows it, and each
 * listed member to a field name. One call to Register does it all, with no state kept here.
 */
#include "hexmap/HexmapComponentTypes.h"

#include "hexmap/BackGroudLoop.h"
#include "hexmap/BackGroudMgr.h"
#include "hexmap/BackGroudSample.h"
#include "hexmap/HexManager.h"
#include "hexmap/Hexagon.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapCreate.h"
#include "hexmap/RandomMapDraw.h"
#include "hexmap/RandomMapInCameraRange.h"
#include "hexmap/YunMove.h"
#include "platform/camera/TouchCameraController.h"
#include "platform/engine/templates/ComponentTypes.h"

namespace GameMain::Runtime {

// The names are string literals, separate from the C++ identifiers: renaming a class or member
// leaves them as they were, while changing a literal changes what templates and scenes must use.
void HexmapComponentTypes::Register() {
    using eng::ComponentTypes;
    ComponentTypes::Register<Hexagon>("Hexagon");
    ComponentTypes::Register<HexManager>("HexManager");
    // The registration is kept in a variable because RandomMap adds its own fields to it.
    auto map = ComponentTypes::Register<RandomMap>("RandomMap");
    RandomMap::MapFields(map);
    ComponentTypes::Register<RandomMapCreate>("RandomMapCreate").Field("map", &RandomMapCreate::map);
    ComponentTypes::Register<RandomMapDraw>("RandomMapDraw").Field("map", &RandomMapDraw::map);
    ComponentTypes::Register<RandomMapInCameraRange>("RandomMapInCameraRange");
    // The controller of the map camera comes from the camera package.
    cam::TouchCameraController::RegisterType();

    // Scrolling scenery.
    ComponentTypes::Register<BackGroudMgr>("BackGroudMgr")
        .Field("Speedfactor", &BackGroudMgr::Speedfactor)
        .Field("speedScale", &BackGroudMgr::speedScale)
        .Field("isMove", &BackGroudMgr::isMove);
    auto loop = ComponentTypes::Register<BackGroudLoop>("BackGroudLoop");
    BackGroudLayer::LayerFields(loop);
    auto sample = ComponentTypes::Register<BackGroudSample>("BackGroudSample");
    // Both layer components get their common fields from LayerFields; its result is chained on, so
    // the sample's own two fields join the same registration.
    BackGroudLayer::LayerFields(sample)
        .Field("SampleSize_width", &BackGroudSample::SampleSize_width)
        .Field("material", &BackGroudSample::material);
    ComponentTypes::Register<YunMove>("YunMove")
        .Field("type", &YunMove::type)
        .Field("startPosX", &YunMove::startPosX)
        .Field("endPosX", &YunMove::endPosX)
        .Field("time", &YunMove::time)
        .Field("delayTime", &YunMove::delayTime);
}

}  // namespace GameMain::Runtime
