#include "hexmap/RandomMapGrid.h"

namespace GameMain::Runtime {

void RandomMapGrid::Reset() {
    loadCode = false;
    drawType = 0;
    showFog = 0;
    mapKeyID = 0;
    sprite = 0;
    if (hex) hex->setCanPass(true);
    mediaType = RandomMapMediaType::GRID;
}

void RandomMapGrid::CloseKeyObj() {
    if (hex) hex->setCanPass(true);
    drawType = ToInt(RandomMapDrawType::PASS);
}

}  // namespace GameMain::Runtime
