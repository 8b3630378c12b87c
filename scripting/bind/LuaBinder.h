#pragma once

namespace luab {
class LuaState;
}

namespace GameMain::Runtime {

// Everything scripts can see of the native side, registered in a fixed order once per
// script state: the engine's classes under "Engine", the system's own under
// "GameMain.Runtime" and "Networks", the framework's under "Framework". Bind lists the
// registrations one line each; their functions live in the area files beside it.
class LuaBinder {
public:
    static void Bind(luab::LuaState& state);
};

}  // namespace GameMain::Runtime
