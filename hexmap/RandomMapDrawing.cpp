// Drawing a map the scripts hand back: the records take the list's state, then one pass per
// layer (tiles, key content, fog, boss hints) from the top row down, then the token; each
// object drawn takes the next sorting order, so later passes and lower rows lie on top.
#include <string>

#include "hexmap/RandomMap.h"
#include "platform/base/Format.h"
#include "platform/engine/Transform.h"
#include "platform/engine/world/SpriteRenderer.h"
#include "platform/framework/Log.h"
#include "platform/tween/Tweens.h"

namespace GameMain::Runtime {

namespace {
constexpr int32_t kBan = ToInt(RandomMapDrawType::BAN);
constexpr int32_t kPass = ToInt(RandomMapDrawType::PASS);
constexpr int32_t kFog = ToInt(RandomMapDrawType::FOG);
constexpr int32_t kBossTips = ToInt(RandomMapDrawType::BOSSTIPS);
constexpr int32_t kPlayer = ToInt(RandomMapDrawType::PLAYER);

// Relies on the key types being one unbroken run, 22 to 29; FOG (20) and BORN (21) lie below it
// and BOSSTIPS (31) above.
bool IsKeyType(int32_t type) {
    return type >= ToInt(RandomMapDrawType::MONSTER) && type <= ToInt(RandomMapDrawType::SHOP);
}
}  // namespace

void RandomMap::DrawMap(base::Vector2 playerCurPos, const RandomMapDrawList& list) {
    CancelWalk();
    // Clearing the mask lets a missing template be reported once per draw rather than once per
    // cell.
    m_MissingTemplates = 0;
    ClearDrawData();
    if (!m_GridDic->empty()) {
        CreateParent();
        ClearDrawObj();
    } else {
        // Nothing generated: the bare grid, every cell passable.
        auto map = std::make_shared<GeneratedMap>(GRID_X_NUM, GRID_Z_NUM);
        m_Map = map;
        StepZero(*map);
        *m_GridDic = map->GridDic;
    }

    RandomMapDrawList::Cell cell;
    for (int i = 0, n = list.Count(); i < n; ++i) {
        // The same cell object serves every round, so Read has to set all fields when it returns
        // true; one left alone would carry over from the element before.
        if (!list.Read(i, cell)) continue;
        std::shared_ptr<RandomMapGrid> grid = GetGridByIndex({cell.posx, cell.posy});
        if (!grid) continue;
        // If the list names a cell twice, the later element wins. Positions with no grid record
        // were skipped above.
        grid->drawType = cell.gridType;
        grid->showFog = cell.showFog;
        grid->sprite = cell.sprite;
    }

    const int columns = m_Map->GridXNum();
    // Walks the cells by row-major index, highest row first and each row from left to right. With
    // 3 columns and 2 rows the order is 3, 4, 5, 0, 1, 2.
    auto eachCell = [&](auto&& fn) {
        for (int y = m_Map->GridZNum() - 1; y >= 0; --y)
            for (int x = 0; x < columns; ++x) fn(m_Map->Cell(y * columns + x));
    };
    // This pass also decides where one can walk: the hex's flag follows the tile. A key cell gets
    // a passable tile beneath its content; a cell of another type gets no tile here and its flag
    // is not touched.
    eachCell([&](RandomMapGrid& g) {
        if (g.drawType == kBan) {
            g.hex->setCanPass(false);
            DrawHexagon(g, kBan);
        } else if (g.drawType == kPass || IsKeyType(g.drawType)) {
            g.hex->setCanPass(true);
            DrawHexagon(g, kPass);
        }
    });
    eachCell([&](RandomMapGrid& g) {
        if (IsKeyType(g.drawType)) DrawHexagon(g, g.drawType);
    });
    eachCell([&](RandomMapGrid& g) {
        if (g.IsFog()) DrawHexagon(g, kFog);
    });
    eachCell([&](RandomMapGrid& g) {
        if (g.IsBoss()) DrawHexagon(g, kBossTips);
    });

    // ClearDrawData has already set playerHex to null, so it stays null when the position is not
    // on the map.
    if (std::shared_ptr<RandomMapGrid> grid = GetGridByIndex(playerCurPos)) {
        DrawHexagon(*grid, kPlayer);
        playerHex = grid->hex;
    } else if (playerPrefab) {
        playerPrefab->SetActive(false);  // not left standing on a cell it is not on
    }
    InitCamera();
}

void RandomMap::ClearDrawObj() {
    for (auto& [key, grid] : *m_GridDic) grid->Reset();
}

void RandomMap::ClearDrawData() {
    CurSortOrder = 0;
    playerHex = nullptr;
}

// Chooses the cell's slot for this type (template, object, renderer), reuses the object held there
// or makes one, and gives it the current sorting order.
void RandomMap::DrawHexagon(RandomMapGrid& grid, int32_t type) {
    // Counted before any early return, so an object that could not be made still uses up a number.
    // Gaps do no harm, as only the relative order matters.
    ++CurSortOrder;
    if (type == kPlayer) return DrawToken(grid);

    int layer = 0;
    const eng::Ref<eng::GameObject>* prefab = nullptr;
    eng::Ref<eng::GameObject>* object = nullptr;
    eng::Ref<eng::SpriteRenderer>* renderer = nullptr;
    if (type == kBan || type == kPass) {
        layer = 1;
        prefab = type == kBan ? &LayerPrefab1_Ban : &LayerPrefab1_Pass;
        object = &grid.layerObj1;
        renderer = &grid.srLayer1;
        // A tile keeps the look of the template that made it: a cell turned from blocked
        // to passable (or back) needs the other one.
        if (*object && grid.layerObj1Type != type) {
            eng::GameObject::Destroy(object->Get());
            *object = nullptr;
        }
    } else if (IsKeyType(type)) {
        layer = 2;
        prefab = &LayerPrefab2;
        object = &grid.layerObj2;
        renderer = &grid.srLayer2;
    } else if (type == kFog) {
        layer = 3;
        prefab = &LayerPrefab3;
        object = &grid.layerObj3;
        renderer = &grid.srLayer3;
    } else if (type == kBossTips) {
        layer = 4;
        prefab = &LayerPrefab4;
        object = &grid.layerObj4;
        renderer = &grid.srLayer4;
    } else {
        // Types without a layer of their own, such as BORN, draw nothing.
        return;
    }

    if (*object) {
        (*object)->SetActive(true);
    } else {
        eng::GameObject* made = MakeLayerObject(layer, *prefab, grid);
        // The slot stays empty after a failure, so the next draw tries again.
        if (!made) return;
        *object = made;
        *renderer = made->GetComponent<eng::SpriteRenderer>();
        // Layer 1 alone chooses between two templates, so only there does the type have to be
        // remembered.
        if (layer == 1) grid.layerObj1Type = type;
    }
    // Reused objects get a new order too; with the one from an earlier draw they could end up
    // above or below the wrong neighbours.
    if (eng::SpriteRenderer* sr = renderer->Get()) sr->SetSortingOrder(CurSortOrder);
}

// There is one token for the whole map: it is made at the first need and then moved. Mind the
// capital: PlayerPrefab is the template, playerPrefab the object made from it.
void RandomMap::DrawToken(const RandomMapGrid& grid) {
    if (!playerPrefab) {
        playerPrefab = MakeLayerObject(5, PlayerPrefab, grid);
        if (!playerPrefab) return;
    }
    // An earlier draw may have hidden the token because its position was off the map.
    playerPrefab->SetActive(true);
    playerPrefab->GetTransform()->SetPosition(grid.pos);
    if (auto* sr = playerPrefab->GetComponent<eng::SpriteRenderer>()) sr->SetSortingOrder(CurSortOrder);
}

// layer serves both as the index into LayerParent and as the bit in m_MissingTemplates, so layer 2
// uses bit value 4. The parents must exist before this is called. Null means nothing was made.
eng::GameObject* RandomMap::MakeLayerObject(int layer, const eng::Ref<eng::GameObject>& prefab, const RandomMapGrid& grid) {
    if (!prefab) {
        if ((m_MissingTemplates & (1u << layer)) == 0)
            fw::Log::Error(base::Format("[DrawMap] >> layer {0} has no template; its objects are not drawn", layer));
        m_MissingTemplates |= 1u << layer;
        return nullptr;
    }
    eng::GameObject* made = eng::GameObject::Instantiate(prefab.Get(), LayerParent[static_cast<size_t>(layer)]->GetTransform());
    if (!made) return nullptr;
    // Activated explicitly, so the outcome does not hinge on the template's own active state.
    made->SetActive(true);
    made->GetTransform()->SetPosition(grid.pos);
    made->SetName(TileName(grid.index));
    return made;
}

// Returns just the cells that still had fog, in the order the map lists them; neighbours without
// fog or without a record are left out. Before there is a map the result is empty.
std::vector<base::Vector2> RandomMap::CloseFog(base::Vector2 key) {
    std::vector<base::Vector2> cleared;
    if (!m_Map) return cleared;
    for (base::Vector2 n : m_Map->GetRoundIndexByIndex(key, [this](base::LogLevel l, const std::string& t) { Log(l, t); })) {
        std::shared_ptr<RandomMapGrid> grid = m_Map->GetGridByIndex(n);
        if (!grid || !grid->IsFog()) continue;
        cleared.push_back(n);
        grid->CloseFog();
    }
    return cleared;
}

// An index with no grid record is ignored.
void RandomMap::CloseKeyGird(base::Vector2 index) {
    if (std::shared_ptr<RandomMapGrid> grid = GetGridByIndex(index)) grid->CloseKeyObj();
}

}  // namespace GameMain::Runtime
