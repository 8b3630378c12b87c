#pragma once
#include <memory>

#include "platform/base/OrderedMap.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/lua/LuaTable.h"

namespace GameMain::Runtime {

class RandomMapGrid;

// The one script table that hears from every map: "TryMove" (a reachable key cell was
// tapped; the table answers with RandomMap.DoMove), "SendMoveReq" (a walk ended: the token's
// cell and the cells cleared of fog), "DoAction" (the token stands next to the confirmed key
// cell) and "RefreshIsInCameraRange" (the token left or entered the camera's view). Each is
// a protected method call of the table through the script host, and tells whether the
// function ran to its end (false without a table, without the function, or on a script
// error). The table is released when its state closes and on a restart.
class RandomMapExtension {
public:
    using FogMap = base::OrderedMap<base::Vector2, base::Vector2>;

    // The table held before is released.
    static void Subscribe(luab::LuaTable luaMgr);
    static void Unsubscribe();

    static bool SendMoveReq(base::Vector2 pos, const std::shared_ptr<FogMap>& fogList);
    static bool TryMove(const std::shared_ptr<RandomMapGrid>& grid);
    static bool DoAction(const std::shared_ptr<RandomMapGrid>& grid);
    static bool RefreshIsInCameraRange(bool curState);

    // Degrees at cen between the directions to first and to second; 0 when either has no
    // length.
    static float GetAngle(base::Vector3 cen, base::Vector3 first, base::Vector3 second);

    static void ResetStatics();

private:
    template <typename... Args>
    static bool Call(const char* name, const Args&... args);

    static inline luab::LuaTable luaManager;
};

}  // namespace GameMain::Runtime
