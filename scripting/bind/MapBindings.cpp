#include "scripting/bind/MapBindings.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapConfig.h"
#include "hexmap/RandomMapCreate.h"
#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapGrid.h"
#include "platform/base/Format.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/OrderedDict.h"
#include "platform/lua/Registrar.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

namespace {

// The configuration table's values as text, as the map reads them: a text as it is, a
// number written out (whole numbers without a fraction); an absent key stays absent.
RandomMapConfig::Table MapConfigTable(const luab::LuaTable& table) {
    static constexpr const char* kKeys[] = {"MapSize", "Boss", "jingying", "jjRandom", "guai", "evens", "evenRandom",
                                            "CardsGroup", "treaId", "speId", "CanmoveId", "NomoveId"};
    RandomMapConfig::Table config;
    for (const char* key : kKeys) {
        if (auto text = table.Get<std::string>(key)) {
            config.emplace(key, *text);
        } else if (auto number = table.Get<double>(key)) {
            char digits[40];
            if (std::trunc(*number) == *number && std::fabs(*number) < 1e18)
                std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(*number));
            else
                std::snprintf(digits, sizeof digits, "%.17g", *number);
            config.emplace(key, digits);
        } else if (table.Get<LuaRef>(key)->IsValid()) {
            std::string error = base::Format("[LoadConfig] >> \"{0}\" is neither text nor a number", key);
            fw::Log::Error(error);
            throw std::runtime_error(error);
        }
    }
    return config;
}

// CreateMap for scripts: a refusal is logged and raised, and leaves the previous map.
std::shared_ptr<RandomMap::GridMap> CreateMapForScript(RandomMap* map, const LuaRef& table) {
    auto refuse = [](const std::string& error) {
        fw::Log::Error(error);
        throw std::runtime_error(error);
    };
    if (map == nullptr) refuse("[CreateMap] >> no RandomMap");
    if (table.IsValid() && table.Type() != LUA_TTABLE) refuse("[CreateMap] >> the configuration is not a table");
    std::optional<RandomMapConfig::Table> config;
    if (table.IsValid()) config = MapConfigTable(luab::LuaTable(table));
    std::string error;
    if (!map->CreateMapFromTable(config ? &*config : nullptr, std::nullopt, error)) throw std::runtime_error(error);
    return map->GetCurMap();
}

}  // namespace

void BindRandomMap(Registrar& r) {
    r.BeginClass<RandomMap, eng::ScriptComponent>("RandomMap")
        .Method("CreateMap", [](RandomMap& m, LuaRef config) { return CreateMapForScript(&m, config); })
        .Method("GetPlayerCurPos", &RandomMap::GetPlayerCurPos)
        .Method("GetCurMap", [](RandomMap& m) { return m.GetCurMap(); })
        .Method("GetRandomMapGrid", &RandomMap::GetRandomMapGrid)
        .Field("LayerPrefab0", &RandomMap::LayerPrefab0)
        .Field("GRID_X_NUM", &RandomMap::GRID_X_NUM)
        .Field("GRID_Z_NUM", &RandomMap::GRID_Z_NUM)
        .Field("GRID_X_OFFSET", &RandomMap::GRID_X_OFFSET)
        .Field("GRID_X_WIDTH", &RandomMap::GRID_X_WIDTH)
        .Field("GRID_Z_HEIGHT", &RandomMap::GRID_Z_HEIGHT)
        .EndClass();
}

void BindRandomMapCreate(Registrar& r) {
    r.BeginClass<RandomMapCreate, eng::ScriptComponent>("RandomMapCreate")
        .Method("CreateMap",
                [](RandomMapCreate& c, LuaRef config) { return CreateMapForScript(c.map.Get(), config); })
        .Field("map", &RandomMapCreate::map)
        .EndClass();
}

void BindRandomMapGrid(Registrar& r) {
    r.BeginClass<RandomMapGrid>("RandomMapGrid")
        .Constructor<>()
        .Constructor<base::Vector2, base::Vector3>()
        .Method("Reset", &RandomMapGrid::Reset)
        .Method("CloseKeyObj", &RandomMapGrid::CloseKeyObj)
        .Method("CloseBossTips", &RandomMapGrid::CloseBossTips)
        .Method("CloseFog", &RandomMapGrid::CloseFog)
        .Field("index", &RandomMapGrid::index)
        .Field("drawType", &RandomMapGrid::drawType)
        .Field("showFog", &RandomMapGrid::showFog)
        .Field("mapKeyID", &RandomMapGrid::mapKeyID)
        .Field("sprite", &RandomMapGrid::sprite)
        .Field("loadCode", &RandomMapGrid::loadCode)
        .Field("pos", &RandomMapGrid::pos)
        .Field("hex", &RandomMapGrid::hex)
        .Field("mediaType", &RandomMapGrid::mediaType)
        .Field("layerObj0", &RandomMapGrid::layerObj0)
        .Field("layerObj1", &RandomMapGrid::layerObj1)
        .Field("layerObj2", &RandomMapGrid::layerObj2)
        .Field("layerObj3", &RandomMapGrid::layerObj3)
        .Field("layerObj4", &RandomMapGrid::layerObj4)
        .Property("IsPass", &RandomMapGrid::IsPass)
        .Property("IsKey", &RandomMapGrid::IsKey)
        .Property("IsFog", &RandomMapGrid::IsFog)
        .Property("IsBoss", &RandomMapGrid::IsBoss)
        .EndClass();
}

void BindRandomMapDrawType(Registrar& r) {
    using D = RandomMapDrawType;
    r.BeginEnum("RandomMapDrawType")
        .Enumerator("BAN", D::BAN)
        .Enumerator("PASS", D::PASS)
        .Enumerator("FOG", D::FOG)
        .Enumerator("BORN", D::BORN)
        .Enumerator("MONSTER", D::MONSTER)
        .Enumerator("BOSS", D::BOSS)
        .Enumerator("EVENT", D::EVENT)
        .Enumerator("BOX", D::BOX)
        .Enumerator("SPECIAL", D::SPECIAL)
        .Enumerator("ELITE", D::ELITE)
        .Enumerator("WATER", D::WATER)
        .Enumerator("SHOP", D::SHOP)
        .Enumerator("BOSSTIPS", D::BOSSTIPS)
        .Enumerator("PLAYER", D::PLAYER)
        .EndEnum();
}

}  // namespace GameMain::Runtime
