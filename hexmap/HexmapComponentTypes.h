#pragma once

namespace GameMain::Runtime {

// Registers the map's components with the engine, so that templates and scenes can carry
// them: "RandomMap" (its templates and grid geometry), "RandomMapCreate", "RandomMapDraw",
// "RandomMapInCameraRange", "Hexagon", "HexManager", the camera package's
// "TouchCameraController", and the scenery: "BackGroudMgr", "BackGroudLoop",
// "BackGroudSample" and "YunMove".
class HexmapComponentTypes {
public:
    static void Register();
};

}  // namespace GameMain::Runtime
