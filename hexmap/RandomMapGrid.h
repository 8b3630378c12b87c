#pragma once
#include <cstdint>
#include <memory>

#include "hexmap/Hexagon.h"
#include "hexmap/RandomMapEnums.h"
#include "platform/base/Vector2.h"

namespace GameMain::Runtime {

// One map cell as scripts read it. Shared-owned so that a record a script holds stays valid
// after the map is regenerated; the scene side adds its objects beside these fields.
class RandomMapGrid {
public:
    RandomMapGrid() = default;
    RandomMapGrid(base::Vector2 index_, base::Vector2 pos_) : index(index_), pos(pos_) {}

    base::Vector2 index;
    int32_t drawType = 0;
    int32_t showFog = 0;
    int32_t mapKeyID = 0;
    int32_t sprite = 0;
    bool loadCode = false;
    // World position on the ground plane: (world x, world z); world y is always 0.
    base::Vector2 pos;
    // Aliases the node graph of the map, keeping it alive with the record.
    std::shared_ptr<Hexagon> hex;
    RandomMapMediaType mediaType = RandomMapMediaType::GRID;

    void Reset();
    // Makes the node passable and the cell walkable again once its content is done.
    void CloseKeyObj();
    void CloseFog() { showFog = 0; }

    bool IsPass() const { return drawType == ToInt(RandomMapDrawType::PASS); }
    bool IsKey() const { return drawType >= ToInt(RandomMapDrawType::MONSTER) && drawType <= ToInt(RandomMapDrawType::SHOP); }
    bool IsFog() const { return showFog == 1; }
    bool IsBoss() const { return drawType == ToInt(RandomMapDrawType::BOSS); }
};

}  // namespace GameMain::Runtime
