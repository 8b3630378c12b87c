/*
 * Fills in the map reference on waking and keeps one already assigned.
 */
#include "hexmap/RandomMapCreate.h"

namespace GameMain::Runtime {

void RandomMapCreate::Awake() {
    if (!map) map = GetComponent<RandomMap>();
}

}  // namespace GameMain::Runtime
