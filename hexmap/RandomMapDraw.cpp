/*
 * Hands a draw request on to a map that was assigned beforehand or found on waking, and logs an
 * error when there is none.
 */
#include "hexmap/RandomMapDraw.h"

#include "platform/framework/Log.h"

namespace GameMain::Runtime {

void RandomMapDraw::Awake() {
    if (!map) map = GetComponent<RandomMap>();
}

void RandomMapDraw::DrawMap(base::Vector2 playerCurPos, const RandomMapDrawList& list) {
    if (RandomMap* m = map.Get())
        m->DrawMap(playerCurPos, list);
    else
        fw::Log::Error("[DrawMap] >> RandomMapDraw has no map to draw on");
}

}  // namespace GameMain::Runtime
