#pragma once
#include <cstdint>
#include <memory>

#include "hexmap/HexNode.h"
#include "hexmap/RandomMapEnums.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace GameMain::Runtime {

// One map cell as scripts read it. Shared-owned so that a record a script holds stays valid
// after the map is regenerated; its scene objects then read as gone.
class RandomMapGrid {
public:
    RandomMapGrid() = default;
    RandomMapGrid(base::Vector2 index_, base::Vector3 pos_) : index(index_), pos(pos_) {}

    base::Vector2 index;
    int32_t drawType = 0;
    int32_t showFog = 0;
    int32_t mapKeyID = 0;
    int32_t sprite = 0;
    bool loadCode = false;
    // World position: (x, 0, z) on the ground plane.
    base::Vector3 pos;
    // Aliases the node graph of the map, keeping it alive with the record.
    std::shared_ptr<HexNode> hex;
    RandomMapMediaType mediaType = RandomMapMediaType::GRID;
    // Base tile, tile, key content, fog and boss hint; none until made.
    eng::Ref<eng::GameObject> layerObj0;
    eng::Ref<eng::GameObject> layerObj1;
    eng::Ref<eng::GameObject> layerObj2;
    eng::Ref<eng::GameObject> layerObj3;
    eng::Ref<eng::GameObject> layerObj4;
    // The sprite renderers of layerObj1 to layerObj4, taken when each object is made.
    eng::Ref<eng::SpriteRenderer> srLayer1;
    eng::Ref<eng::SpriteRenderer> srLayer2;
    eng::Ref<eng::SpriteRenderer> srLayer3;
    eng::Ref<eng::SpriteRenderer> srLayer4;
    // The draw type (BAN or PASS) whose template made layerObj1; 0 before it is made.
    int32_t layerObj1Type = 0;

    // Clears the draw state: content, fog and hint objects hidden; base tile and tile stay.
    void Reset();
    // Makes the node passable and the cell walkable again once its content is done.
    void CloseKeyObj();
    void CloseBossTips();
    void CloseFog();

    bool IsPass() const { return drawType == ToInt(RandomMapDrawType::PASS); }
    bool IsKey() const { return drawType >= ToInt(RandomMapDrawType::MONSTER) && drawType <= ToInt(RandomMapDrawType::SHOP); }
    bool IsFog() const { return showFog == 1; }
    bool IsBoss() const { return drawType == ToInt(RandomMapDrawType::BOSS); }
};

}  // namespace GameMain::Runtime
