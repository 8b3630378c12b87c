/*
 * Hides a cell's content, fog and hint objects and puts its draw fields back to defaults; unset
 * objects are skipped, so repeating a call is harmless.
 */
#include "hexmap/RandomMapGrid.h"

namespace GameMain::Runtime {

namespace {
void Hide(const eng::Ref<eng::GameObject>& object) {
    if (object) object->SetActive(false);
}
}  // namespace

void RandomMapGrid::Reset() {
    loadCode = false;
    drawType = 0;
    showFog = 0;
    mapKeyID = 0;
    sprite = 0;
    // Passability sits on the node that route searches use, apart from the fields above.
    if (hex) hex->setCanPass(true);
    mediaType = RandomMapMediaType::GRID;
    Hide(layerObj2);
    Hide(layerObj3);
    Hide(layerObj4);
}

void RandomMapGrid::CloseKeyObj() {
    Hide(layerObj2);
    if (hex) hex->setCanPass(true);
    drawType = ToInt(RandomMapDrawType::PASS);
}

void RandomMapGrid::CloseBossTips() { Hide(layerObj4); }

void RandomMapGrid::CloseFog() {
    showFog = 0;
    Hide(layerObj3);
}

}  // namespace GameMain::Runtime
