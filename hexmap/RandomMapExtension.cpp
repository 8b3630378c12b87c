/*
 * Keeps one script table in a static and relays map events to it as method calls. The event
 * functions all go through Call, which answers false when there is no script host or no valid
 * table. Subscribe also ties the table to its Lua state, so the reference is dropped when that
 * state closes. GetAngle stands apart and uses none of this.
 */
#include "hexmap/RandomMapExtension.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "hexmap/RandomMapGrid.h"
#include "platform/engine/StaticsRegistry.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/OrderedDict.h"
#include "scripting/LuaComponent.h"
#include "shell/GameEntry.h"

namespace GameMain::Runtime {

namespace {
// The state whose closing already releases the table (one callback per state).
std::weak_ptr<luab::StateLife> s_Watched;
}  // namespace

void RandomMapExtension::Subscribe(luab::LuaTable luaMgr) {
    // A local static is initialised once, so repeated subscriptions register the reset a single
    // time.
    static const bool resets = eng::StaticsRegistry::Add(&RandomMapExtension::ResetStatics);
    (void)resets;
    luaManager = std::move(luaMgr);
    luab::LuaState* state = luaManager.State();
    if (!state || s_Watched.lock() == state->Life()) return;
    s_Watched = state->Life();
    state->OnClose([state] {
        // Only a table of the closing state is dropped; one subscribed since from another state
        // stays.
        if (luaManager.State() == state) luaManager = luab::LuaTable();
    });
}

void RandomMapExtension::Unsubscribe() { luaManager = luab::LuaTable(); }

template <typename... Args>
bool RandomMapExtension::Call(const char* name, const Args&... args) {
    LuaComponent* lua = GameEntry::Lua();
    if (!lua || !luaManager.IsValid()) return false;
    // Copied: the function may subscribe another table while it runs.
    luab::LuaTable self = luaManager;
    // The table goes in twice: first as the place to find the function, then as its first
    // argument, like self in a Lua colon call.
    return lua->SafeCall(self, name, self, args...);
}

bool RandomMapExtension::SendMoveReq(base::Vector2 pos, const std::shared_ptr<FogMap>& fogList) {
    return Call("SendMoveReq", pos, fogList);
}

bool RandomMapExtension::TryMove(const std::shared_ptr<RandomMapGrid>& grid) { return Call("TryMove", grid); }

bool RandomMapExtension::DoAction(const std::shared_ptr<RandomMapGrid>& grid) { return Call("DoAction", grid); }

bool RandomMapExtension::RefreshIsInCameraRange(bool curState) { return Call("RefreshIsInCameraRange", curState); }

float RandomMapExtension::GetAngle(base::Vector3 cen, base::Vector3 first, base::Vector3 second) {
    base::Vector3 a = first - cen;
    base::Vector3 b = second - cen;
    float lengths = a.Magnitude() * b.Magnitude();
    // Written as a negation so that NaN also returns 0.
    if (!(lengths > 0)) return 0;
    // Rounding can push the quotient just past 1, where acos gives NaN. Directions (1,0,0) and
    // (0,1,0) give cosine 0, hence 90 degrees.
    float cosine = std::clamp(base::Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine)) * 180.0 / std::numbers::pi);
}

void RandomMapExtension::ResetStatics() {
    luaManager = luab::LuaTable();
    s_Watched.reset();
}

}  // namespace GameMain::Runtime
