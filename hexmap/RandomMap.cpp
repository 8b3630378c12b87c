/*
 * Generates an exploration map and puts it into the scene as one base tile per cell, then answers
 * lookups of cells by key. A new map is generated before the old one is touched; the walk is then
 * stopped, the old layer objects destroyed and new ones built. Cell records are shared between the
 * generated map and the dictionary handed to scripts, so positions and tiles written to one show
 * in the other. Errors from parsing and generating pass through one log method, which keeps the
 * latest for the script's caller.
 */
#include "hexmap/RandomMap.h"

#include <cstdio>
#include <string>

#include "platform/base/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"

namespace GameMain::Runtime {

// A key too long for the buffer is cut short, as snprintf never writes past the given size.
std::string RandomMap::TileName(base::Vector2 key) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(key.x), static_cast<double>(key.y));
    return text;
}

// The callback holds this object's address, so the generator must not outlive it or be handed to
// another map.
RandomMap::RandomMap() : m_Generator([this](base::LogLevel level, const std::string& text) { Log(level, text); }) {}

void RandomMap::Log(base::LogLevel level, const std::string& text) {
    if (level == base::LogLevel::Error) m_LastError = text;
    fw::Log::Write(level, text);
}

std::shared_ptr<GeneratedMap> RandomMap::CreateMap(const RandomMapConfig* config, std::optional<int32_t> seed) {
    // Generated first and swapped in whole: a refusal or a failed generation leaves the
    // previous map, its records and its objects untouched.
    const int32_t s = seed ? *seed : static_cast<int32_t>(static_cast<uint32_t>(base::LocalTicks()));
    auto map = m_Generator.CreateMap(config, s, GRID_X_NUM, GRID_Z_NUM);
    if (!map) return nullptr;
    // The walk belongs to the old map's nodes and objects.
    CancelWalk();
    ResetWalk();
    // Must come before StepZero: CreateParent keeps any layer parent that still exists, so the new
    // tiles would otherwise join the old ones.
    ClearCreateObj();
    m_Map = map;
    StepZero(*map);
    *m_GridDic = map->GridDic;
    ClearDrawData();
    return map;
}

std::shared_ptr<GeneratedMap> RandomMap::CreateMapFromTable(const RandomMapConfig::Table* table, std::optional<int32_t> seed,
                                                            std::string& error) {
    auto log = [this](base::LogLevel level, const std::string& text) { Log(level, text); };
    std::optional<RandomMapConfig> config;
    if (table) {
        config = RandomMapConfig::LoadConfig(*table, log, &error);
        if (!config) return nullptr;
    }
    // Cleared after parsing, which logs through the same method, so that the text reported below
    // can only come from this generation.
    m_LastError.clear();
    auto map = CreateMap(config ? &*config : nullptr, seed);
    if (!map) error = m_LastError.empty() ? "[CreateMap] >> no map was generated" : m_LastError;
    return map;
}

void RandomMap::ClearCreateObj() {
    for (auto& parent : LayerParent) {
        if (parent) eng::GameObject::Destroy(parent.Get());
        parent = nullptr;
    }
    // The manager is a component of the first layer's object, so its reference is dropped along
    // with that object.
    HexMgr = nullptr;
}

void RandomMap::CreateParent() {
    for (int i = 0; i < kLayers; ++i) {
        auto& parent = LayerParent[static_cast<size_t>(i)];
        if (!parent) parent = eng::GameObject::Create("Layer" + std::to_string(i), GetTransform());
    }
}

void RandomMap::StepZero(GeneratedMap& map) {
    // The parents must exist first, as MakeBaseTile uses the first one without a check.
    CreateParent();
    for (const auto& [key, grid] : map.GridDic) {
        grid->pos = GeneratedMap::GridPosition(key, GRID_X_OFFSET, GRID_X_WIDTH, GRID_Z_HEIGHT);
        grid->hex->pos = grid->pos;
        grid->layerObj0 = MakeBaseTile(*grid);
    }
    HexMgr = LayerParent[0]->GetOrAddComponent<HexManager>();
}

eng::GameObject* RandomMap::MakeBaseTile(const RandomMapGrid& grid) {
    eng::Transform* parent = LayerParent[0]->GetTransform();
    eng::GameObject* tile = LayerPrefab0 ? eng::GameObject::Instantiate(LayerPrefab0.Get(), parent) : nullptr;
    // A bare object still receives a Hexagon below, so lookups by key work without a template. The
    // error is logged once for each cell.
    if (tile == nullptr) {
        fw::Log::Error("[RandomMap] >> no LayerPrefab0 to instantiate; the base tile is a bare object");
        tile = eng::GameObject::Create("", parent);
    }
    tile->GetTransform()->SetPosition(grid.pos);
    tile->SetName(TileName(grid.index));
    // The generator has already set the node's passability; the tile only carries it.
    tile->GetOrAddComponent<Hexagon>()->Bind(grid.hex);
    return tile;
}

std::shared_ptr<RandomMapGrid> RandomMap::GetGridByIndex(base::Vector2 key) const {
    auto grid = m_Map ? m_Map->GetGridByIndex(key) : nullptr;
    if (!grid) fw::Log::Error("[GetGridByIndex] >> index Error");
    return grid;
}

Hexagon* RandomMap::GetGridHexagonByIndex(base::Vector2 key) const {
    // Asks the map directly instead of calling the method above, so a bad key logs one error, not
    // two. A missing map, cell, tile or Hexagon all end in the same null.
    auto grid = m_Map ? m_Map->GetGridByIndex(key) : nullptr;
    Hexagon* hex = grid && grid->layerObj0 ? grid->layerObj0->GetComponent<Hexagon>() : nullptr;
    if (hex == nullptr) fw::Log::Error("[GetGridHexagonByIndex] >> index Error");
    return hex;
}

// Cell keys are whole numbers held as floats, which small integers convert to exactly, so the
// lookup can match them.
std::shared_ptr<RandomMapGrid> RandomMap::GetRandomMapGrid(int32_t x, int32_t y) const {
    return GetGridByIndex(base::Vector2(static_cast<float>(x), static_cast<float>(y)));
}

base::Vector2 RandomMap::GetPlayerCurPos() const {
    if (playerHex) return playerHex->getIndex();
    return m_Map ? m_Map->TreeRoot : base::Vector2(-1, -1);
}

}  // namespace GameMain::Runtime
