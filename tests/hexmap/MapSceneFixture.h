#pragma once
#include <optional>
#include <vector>

#include "hexmap/HexmapComponentTypes.h"
#include "hexmap/Hexagon.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapDrawList.h"
#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapInCameraRange.h"
#include "platform/camera/TouchCameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/engine/Transform.h"
#include "platform/engine/templates/ComponentTypes.h"
#include "platform/engine/world/BoxCollider.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/SpriteRenderer.h"

namespace hexmap_test {

// Counts the objects made from the templates that carry it (each wakes once).
class Counted final : public eng::ScriptComponent {
public:
    static inline int made = 0;

protected:
    void Awake() override { ++made; }
};

// A drawing list of plain data; a missing element stands for one that is not a table.
class VectorDrawList final : public GameMain::Runtime::RandomMapDrawList {
public:
    std::vector<std::optional<Cell>> cells;

    int Count() const override { return static_cast<int>(cells.size()); }
    bool Read(int i, Cell& cell) const override {
        if (!cells[static_cast<size_t>(i)]) return false;
        cell = *cells[static_cast<size_t>(i)];
        return true;
    }
    // Every cell of the 11 x 11 grid with one draw type, clear.
    static VectorDrawList All(GameMain::Runtime::RandomMapDrawType type) {
        VectorDrawList list;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
                list.cells.push_back(Cell{static_cast<float>(x), static_cast<float>(y), GameMain::Runtime::ToInt(type), 0, 0});
        return list;
    }
    Cell& At(int x, int y) { return *cells[static_cast<size_t>(y * 11 + x)]; }
};

// The map scene as the demo sets it up, in the current engine: the templates (a base tile
// with its path node and a collider on the tap layer, sprite templates for the other
// layers, a token with its visibility flag), the map, and "RandomMapCamera" 10 above the
// ground looking down, with its controller. The templates are inactive, so they neither
// count nor get hit.
struct MapScene {
    MapScene() {
        GameMain::Runtime::HexmapComponentTypes::Register();
        eng::ComponentTypes::Register<Counted>("Counted");
        eng::GameObject* holder = eng::GameObject::Create("Templates");
        holder->SetActive(false);
        auto sprite = [&](const char* name) {
            eng::GameObject* t = eng::GameObject::Create(name, holder->GetTransform());
            t->AddComponent<eng::SpriteRenderer>();
            t->AddComponent<Counted>();
            return t;
        };
        eng::GameObject* tile = eng::GameObject::Create("Tile", holder->GetTransform());
        tile->SetLayer(4);
        tile->AddComponent<GameMain::Runtime::Hexagon>();
        tile->AddComponent<eng::BoxCollider>()->SetSize({2, 0.2f, 2});
        eng::GameObject* token = sprite("Token");
        token->AddComponent<GameMain::Runtime::RandomMapInCameraRange>();
        mapObject = eng::GameObject::Create("RandomMap");
        map = mapObject->AddComponent<GameMain::Runtime::RandomMap>();
        map->LayerPrefab0 = tile;
        map->LayerPrefab1_Pass = sprite("Pass");
        map->LayerPrefab1_Ban = sprite("Ban");
        map->LayerPrefab2 = sprite("Key");
        map->LayerPrefab3 = sprite("Fog");
        map->LayerPrefab4 = sprite("Hint");
        map->PlayerPrefab = token;
        eng::GameObject* eye = eng::GameObject::Create(GameMain::Runtime::RandomMap::kCameraObject);
        eye->GetTransform()->SetEulerAngles({90, 0, 0});
        camera = eye->AddComponent<eng::Camera>();
        ctrl = eye->AddComponent<cam::TouchCameraController>();
    }

    eng::GameObject* mapObject = nullptr;
    GameMain::Runtime::RandomMap* map = nullptr;
    eng::Camera* camera = nullptr;
    cam::TouchCameraController* ctrl = nullptr;
};

}  // namespace hexmap_test
