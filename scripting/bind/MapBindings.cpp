/*
 * Exposes the hex map, its grid cells and the scenery layers to scripts. Most rows bind a member
 * directly; the helpers at the top serve the calls whose arguments need checking or converting
 * first. Creating a map turns the script's table into text values and hands them to the map, while
 * drawing wraps the list on the Lua stack and reads it in place. The map and the components that
 * hold one share these helpers, so both routes apply the same checks. Bad input to a helper ends
 * in an error, not in a partial result.
 */
#include "scripting/bind/MapBindings.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "hexmap/BackGroudMgr.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapConfig.h"
#include "hexmap/RandomMapCreate.h"
#include "hexmap/RandomMapDraw.h"
#include "hexmap/RandomMapEnums.h"
#include "hexmap/RandomMapExtension.h"
#include "hexmap/RandomMapGrid.h"
#include "platform/base/Format.h"
#include "platform/engine/ScriptComponent.h"
#include "platform/framework/Log.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaTable.h"
#include "platform/lua/OrderedDict.h"
#include "platform/lua/Registrar.h"
#include "scripting/bind/LuaDrawList.h"

namespace GameMain::Runtime {

using luab::LuaRef;
using luab::Registrar;

namespace {

// The configuration table's values as text, as the map reads them: a text as it is, a
// number written out (whole numbers without a fraction); an absent key stays absent.
RandomMapConfig::Table MapConfigTable(const luab::LuaTable& table) {
    // Just these keys are looked up; anything else in the script's table is ignored without a
    // message.
    static constexpr const char* kKeys[] = {"MapSize", "Boss", "jingying", "jjRandom", "guai", "evens", "evenRandom",
                                            "CardsGroup", "treaId", "speId", "CanmoveId", "NomoveId"};
    RandomMapConfig::Table config;
    for (const char* key : kKeys) {
        // Text is tried first, so a string such as "007" keeps its zeros instead of going through
        // a number.
        if (auto text = table.Get<std::string>(key)) {
            config.emplace(key, *text);
        } else if (auto number = table.Get<double>(key)) {
            // Room for the longest result: a sign and 18 digits in the whole form, about 24
            // characters in the other. The 1e18 bound keeps the cast to long long in range and
            // sends infinity to the second form. So 5.0 becomes "5", 2.5 stays "2.5" and 1e18
            // becomes "1e+18".
            char digits[40];
            if (std::trunc(*number) == *number && std::fabs(*number) < 1e18)
                std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(*number));
            else
                std::snprintf(digits, sizeof digits, "%.17g", *number);
            config.emplace(key, digits);
        } else if (table.Get<LuaRef>(key)->IsValid()) {
            // Reached when the key is present with some other type, such as a boolean or a table.
            // The throw comes before the map is called, so nothing has been changed yet.
            std::string error = base::Format("[LoadConfig] >> \"{0}\" is neither text nor a number", key);
            fw::Log::Error(error);
            throw std::runtime_error(error);
        }
    }
    return config;
}

// CreateMap for scripts: a refusal is logged and raised, and leaves the previous map.
std::shared_ptr<RandomMap::GridMap> CreateMapForScript(RandomMap* map, const LuaRef& table, std::optional<int32_t> seed) {
    // Does not return: it logs and throws, and the checks below rely on that to go on without an
    // else.
    auto refuse = [](const std::string& error) {
        fw::Log::Error(error);
        throw std::runtime_error(error);
    };
    // The pointer is null when a RandomMapCreate has no map set in its "map" field.
    if (map == nullptr) refuse("[CreateMap] >> no RandomMap");
    // A reference that is not valid passes this test and leads to a null configuration below,
    // which is different from an empty table: that one gives a configuration without entries.
    if (table.IsValid() && table.Type() != LUA_TTABLE) refuse("[CreateMap] >> the configuration is not a table");
    std::optional<RandomMapConfig::Table> config;
    if (table.IsValid()) config = MapConfigTable(luab::LuaTable(table));
    std::string error;
    // The pointer refers to the local optional, which outlives the call. An absent seed is handed
    // on as absent. This failure does not go through refuse, so the text thrown is the one the map
    // wrote into error.
    if (!map->CreateMapFromTable(config ? &*config : nullptr, seed, error)) throw std::runtime_error(error);
    return map->GetCurMap();
}

// DrawMap(self, playerCurPos, list) of the map or of a holder of one: the list is read where
// it lies on the caller's stack.
template <typename Owner>
int DrawMapForScript(lua_State* L, const char* name) {
    // The count includes self, so a script calling map:DrawMap(pos, list) passes exactly three. As
    // a raw function this does its own argument checks, and extra arguments are refused too.
    if (lua_gettop(L) != 3) luab::RaiseNoOverload(L, name, "(self, Vector2, table)");
    Owner& self = luab::CheckSelf<Owner>(L, 1);
    base::Vector2 playerCurPos = luab::Check<base::Vector2>(L, 2);
    if (!lua_istable(L, 3)) luab::RaiseTypeError(L, 3, "table");
    // The adapter is a temporary that lives until the call returns, and the list stays in slot 3
    // all that time, as LuaDrawList requires.
    self.DrawMap(playerCurPos, LuaDrawList(L, 3));
    return 0;
}

// A layer list as scripts write it: every element must be a layer.
std::vector<eng::Ref<IBackGroudCtl>> LayersFromScript(const LuaRef& value) {
    using Layer = eng::Ref<IBackGroudCtl>;
    lua_State* L = value.L();
    std::vector<Layer> layers;
    if (!L || value.Type() != LUA_TTABLE) throw std::runtime_error("BackGroudMgr.ctls takes a list of scenery layers");
    // From here the list sits on top of the stack, and each way out, by return or by throw, has to
    // pop it again.
    value.Push(L);
    const int n = static_cast<int>(lua_objlen(L, -1));
    for (int k = 1; k <= n; ++k) {
        lua_rawgeti(L, -1, k);
        // A wrong type becomes an empty Layer, so the single test below covers both that and an
        // empty reference.
        Layer layer = luab::Convert<Layer>::Is(L, -1) ? luab::Convert<Layer>::To(L, -1) : Layer();
        lua_pop(L, 1);
        if (!layer) {
            // The element is already gone, so this pops the list itself. With a bad second element
            // in a list of three, the message names element 2 and the layer collected before it is
            // dropped.
            lua_pop(L, 1);
            throw std::runtime_error(base::Format("BackGroudMgr.ctls: element {0} is not a scenery layer", k));
        }
        layers.push_back(std::move(layer));
    }
    lua_pop(L, 1);
    return layers;
}

}  // namespace

// Row 3, in the global module.
void BindBackGroudMgr(Registrar& r) {
    // Setting "ctls" converts the whole list before assigning it, so a list that is refused leaves
    // the old layers in place.
    r.BeginClass<BackGroudMgr, eng::ScriptComponent>("BackGroudMgr")
        .Method("SetDistances", &BackGroudMgr::SetDistances)
        .Method("GetDistances", &BackGroudMgr::GetDistances)
        .Method("SetMove", &BackGroudMgr::SetMove)
        .Property("ctls", [](BackGroudMgr& m) { return m.ctls; },
                  [](BackGroudMgr& m, LuaRef layers) { m.ctls = LayersFromScript(layers); })
        .Field("speedScale", &BackGroudMgr::speedScale)
        .Field("isMove", &BackGroudMgr::isMove)
        .Field("BackGroudCtlsDict", &BackGroudMgr::BackGroudCtlsDict)
        .EndClass();
}

// CreateMap and DrawMap go through the shared helpers. The builder is kept in a variable because
// MapFields adds further members to it before the class is closed.
void BindRandomMap(Registrar& r) {
    auto c = r.BeginClass<RandomMap, eng::ScriptComponent>("RandomMap");
    c.Method("CreateMap", [](RandomMap& m, LuaRef config, std::optional<int32_t> seed) {
        return CreateMapForScript(&m, config, seed);
    })
        .RawFunction("DrawMap", [](lua_State* L) { return DrawMapForScript<RandomMap>(L, "GameMain.Runtime.RandomMap.DrawMap"); })
        .Method("CloseKeyGird", &RandomMap::CloseKeyGird)
        .Method("GetPlayerCurPos", &RandomMap::GetPlayerCurPos)
        .Method("GetCurMap", [](RandomMap& m) { return m.GetCurMap(); })
        .Method("DoMove", [](RandomMap& m, bool confirm, std::optional<std::shared_ptr<RandomMapGrid>> grid) {
            // A script may leave the grid out; the map then receives a null pointer.
            m.DoMove(confirm, grid ? *grid : nullptr);
        })
        .Method("GetRandomMapGrid", &RandomMap::GetRandomMapGrid);
    RandomMap::MapFields(c).EndClass();
}

void BindRandomMapExtension(Registrar& r) {
    // A static library has no instances: scripts call these functions on the table itself, without
    // a self.
    r.BeginStaticLibrary("RandomMapExtension")
        .Function("Subscribe", &RandomMapExtension::Subscribe)
        .Function("Unsubscribe", &RandomMapExtension::Unsubscribe)
        .Function("SendMoveReq", &RandomMapExtension::SendMoveReq)
        .Function("TryMove", &RandomMapExtension::TryMove)
        .Function("DoAction", &RandomMapExtension::DoAction)
        .Function("RefreshIsInCameraRange", &RandomMapExtension::RefreshIsInCameraRange)
        .Function("GetAngle", &RandomMapExtension::GetAngle)
        .EndStaticLibrary();
}

void BindRandomMapCreate(Registrar& r) {
    r.BeginClass<RandomMapCreate, eng::ScriptComponent>("RandomMapCreate")
        .Method("CreateMap", [](RandomMapCreate& c, LuaRef config, std::optional<int32_t> seed) {
            // Uses the map held by the component, and gives the same refusals and result as
            // CreateMap on the map itself.
            return CreateMapForScript(c.map.Get(), config, seed);
        })
        .Field("map", &RandomMapCreate::map)
        .EndClass();
}

void BindRandomMapDraw(Registrar& r) {
    // Here self is checked as a RandomMapDraw, not as a RandomMap. The full path is passed along
    // for use in the error about a wrong argument count.
    r.BeginClass<RandomMapDraw, eng::ScriptComponent>("RandomMapDraw")
        .RawFunction("DrawMap",
                     [](lua_State* L) { return DrawMapForScript<RandomMapDraw>(L, "GameMain.Runtime.RandomMapDraw.DrawMap"); })
        .Field("map", &RandomMapDraw::map)
        .EndClass();
}

void BindRandomMapGrid(Registrar& r) {
    // Unlike the map classes above, this one is registered without a component base and can be
    // constructed from scripts, either empty or from a Vector2 and a Vector3. The four Is...
    // properties are bound with one accessor, where "ctls" has a getter and a setter.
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
        .Field("srLayer1", &RandomMapGrid::srLayer1)
        .Field("srLayer2", &RandomMapGrid::srLayer2)
        .Field("srLayer3", &RandomMapGrid::srLayer3)
        .Field("srLayer4", &RandomMapGrid::srLayer4)
        .Property("IsPass", &RandomMapGrid::IsPass)
        .Property("IsKey", &RandomMapGrid::IsKey)
        .Property("IsFog", &RandomMapGrid::IsFog)
        .Property("IsBoss", &RandomMapGrid::IsBoss)
        .EndClass();
}

void BindRandomMapDrawType(Registrar& r) {
    using D = RandomMapDrawType;
    // The values come from the C++ enum, so renumbering it there carries over to scripts, while a
    // new enumerator needs its own row here.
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
