// The map as scripts reach it: CreateMap from a script table, the live cell dictionary,
// refusals that keep the previous map, and records that outlive a regeneration.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "hexmap/HexmapComponentTypes.h"
#include "hexmap/MapGenerator.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapCreate.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/support/ScriptHarness.h"

using namespace GameMain::Runtime;

namespace {

// StandardTable() as a script writes it; the two ids come as numbers.
const char* const kConfig = R"(cfg = {
    MapSize = "[4,4]", Boss = "[9001,9002]", jingying = "[8001,8002,8003,8004]", jjRandom = "[1,3]",
    guai = "[7001,7002,7003,7004,7005,7006,7007,7008,7009,7010]", evens = "[6001,6002,6003,6004,6005]",
    evenRandom = "[1,3]", CardsGroup = "[5001,5002]", treaId = 3001, speId = 4001,
    CanmoveId = "[100020001,110020002,110120003,120020004,121050005,130020006,130120007]",
    NomoveId = "[200020011,210020012,211050013,220020014,230030015,230120016,211550017,221340018,231450019]",
})";

// One line per cell, in the dictionary's order, as the script reads it.
const char* const kDumpScript = R"(
    local lines = {}
    for k, g in M:GetCurMap():Pairs() do
        lines[#lines + 1] = table.concat({k.x, k.y, g.drawType, g.mapKeyID, g.sprite, tostring(g.loadCode),
                                          g.showFog, g.mediaType}, " ")
    end
    return table.concat(lines, "\n"))";

// The C++ twin of kDumpScript: the same eight fields in the same order, joined by single spaces,
// so the two strings can be compared whole. A field added or moved in one has to be added or moved
// in the other.
std::string Dump(const GeneratedMap& map) {
    std::ostringstream out;
    for (const auto& [key, g] : map.GridDic) {
        // Nothing has been written before the first cell, so line breaks fall between lines and
        // none trails, as with table.concat.
        if (out.tellp() > 0) out << "\n";
        out << key.x << ' ' << key.y << ' ' << g->drawType << ' ' << g->mapKeyID << ' ' << g->sprite << ' '
            << (g->loadCode ? "true" : "false") << ' ' << g->showFog << ' ' << static_cast<int>(g->mediaType);
    }
    return out.str();
}

// A map object with a base tile template, known to scripts as M, and the configuration as cfg.
class RandomMapScriptTest : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so its Lua state is ready for the
    // globals. The component types are registered ahead of the first AddComponent, and the
    // template is set before a test can generate. No map is made here; tests start from the empty
    // state.
    RandomMapScriptTest() {
        HexmapComponentTypes::Register();
        eng::GameObject* tile = eng::GameObject::Create("Tile");
        tile->AddComponent<Hexagon>();
        mapObject = eng::GameObject::Create("RandomMap");
        map = mapObject->AddComponent<RandomMap>();
        map->LayerPrefab0 = tile;
        SetGlobal("M", map);
        h.Run(kConfig);
    }
    // The tick override lives outside the fixture. Clearing it here also covers a test that stops
    // early at a failed ASSERT, so a fixed clock cannot leak into the next test.
    ~RandomMapScriptTest() override { base::SetLocalTicksOverride(std::nullopt); }

    template <typename T>
    void SetGlobal(const char* name, const T& value) {
        // Must leave exactly one value on the stack, because lua_setglobal pops one and the stack
        // has to end up level.
        luab::Push(h.L(), value);
        lua_setglobal(h.L(), name);
    }

    testsupport::ScriptHarness h;
    eng::GameObject* mapObject = nullptr;
    RandomMap* map = nullptr;
};

}  // namespace

TEST_F(RandomMapScriptTest, CreateMapGivesTheLiveCellDictionaryInRowMajorOrder) {
    // Before the first generation scripts get an empty dictionary rather than nil, and (-1, -1) as
    // the position.
    EXPECT_TRUE(h.Eval<bool>("local p = M:GetPlayerCurPos() return M:GetCurMap().count == 0 and p.x == -1 and p.y == -1"));
    h.Run("d = M:CreateMap(cfg)");
    ASSERT_NE(map->CurrentMap(), nullptr);
    EXPECT_EQ(h.Eval<int>("return d.count"), 121);
    // The cell at count i has x = i % 11 and y = i / 11 rounded down, so i = 47 must be (3, 4).
    EXPECT_TRUE(h.Eval<bool>(R"(
        local i = 0
        for k, g in d:Pairs() do
            if k.x ~= i % 11 or k.y ~= math.floor(i / 11) or g.index.x ~= k.x or g.index.y ~= k.y then return false end
            i = i + 1
        end
        return i == 121)"));
    // pairs walks the same order as Pairs.
    EXPECT_TRUE(h.Eval<bool>(R"(
        local order = {}
        for k in d:Pairs() do order[#order + 1] = k end
        local i = 0
        for k, g in pairs(d) do
            i = i + 1
            if k ~= order[i] or g.index ~= k then return false end
        end
        return i == 121)"));
    // Look-ups by key, by method and by indexing; keys outside the grid find nothing.
    EXPECT_TRUE(h.Eval<bool>(R"(
        local g = d[Vector2.New(3, 4)]
        return g.pos.x == 7 and g.pos.z == 8 and d:Get(Vector2.New(3, 5)).pos.x == 6
            and d:ContainsKey(Vector2.New(10, 10)) and d[Vector2.New(11, 0)] == nil and d[Vector2.New(-1, -1)] == nil
            and M:GetRandomMapGrid(3, 4).index.y == 4 and M:GetRandomMapGrid(11, 0) == nil)"));
    // The dictionary stays the map's: a later generation shows through it.
    h.Run("d2 = M:CreateMap(nil)");
    // The nil call reuses the configuration stored by the first one. d was fetched before it and
    // still shows the same new tile as d2, so scripts need not fetch the dictionary again.
    EXPECT_TRUE(h.Eval<bool>("return d.count == 121 and d[Vector2.New(5, 5)].layerObj0 ~= nil and "
                             "d[Vector2.New(5, 5)].layerObj0 == d2[Vector2.New(5, 5)].layerObj0"));
    EXPECT_EQ(h.Eval<std::string>("return d[Vector2.New(5, 5)].layerObj0.name"), "(5.0, 5.0)");
    // The birth cell is the player's position until a drawing sets the player.
    EXPECT_TRUE(h.Eval<bool>("local p = M:GetPlayerCurPos() local g = d[p] "
                             "return g ~= nil and g.showFog == 0 and g.IsPass"));
}

TEST_F(RandomMapScriptTest, TheScriptPathMakesTheSameMapAsTheGeneratorForTheClockSeed) {
    // The low 32 bits of the ticks are the seed; here they read as a negative number.
    const int64_t ticks = (int64_t{0x1234} << 32) | 0x87654321;
    // The top bit of 0x87654321 is set, so as an int32_t it is -2023406815. The upper half of the
    // ticks, 0x1234, must have no effect on the map.
    const auto seed = static_cast<int32_t>(static_cast<uint32_t>(0x87654321u));
    // Has to be in place before the script call, which takes its seed from the clock.
    base::SetLocalTicksOverride(ticks);
    h.Run("M:CreateMap(cfg)");
    MapGenerator generator;
    // The comparison holds only while StandardConfig() and the cfg table in kConfig describe the
    // same configuration; change them together.
    RandomMapConfig config = hexmap_test::StandardConfig();
    auto expected = generator.CreateMap(&config, seed);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(h.Eval<std::string>(kDumpScript), Dump(*expected));
    EXPECT_EQ(map->GetPlayerCurPos(), expected->TreeRoot);
}

TEST_F(RandomMapScriptTest, RefusalsRaiseAndLeaveThePreviousMapAndObjects) {
    const struct {
        const char* name;
        const char* chunk;
        const char* error;
    } cases[] = {
        {"empty list", "cfg.MapSize = '[]'", "\"MapSize\""},
        {"size", "cfg.MapSize = '[5,5]'", "must be [4,4]"},
        {"missing list", "cfg.Boss = nil", "\"Boss\""},
        {"overflow", "cfg.guai = '[1,99999999999]'", "\"guai\""},
        {"fraction", "cfg.treaId = 1.5", "\"treaId\""},
        {"not text", "cfg.evens = {6001, 6002}", "neither text nor a number"},
        {"not a table", "cfg = 'MapSize=[4,4]'", "not a table"},
        {"grid written", "M.GRID_X_NUM = 10", "11 x 11"},
    };
    h.Run("d = M:CreateMap(cfg) held = d[Vector2.New(5, 5)] tile = held.layerObj0");
    auto first = map->CurrentMap();
    auto record = map->GetCurMap()->find({5, 5});
    ASSERT_TRUE(first && record);
    // Copied out of the look-up result, so the entry found after a refusal is compared with the
    // one from before it.
    auto heldRecord = *record;
    for (const auto& c : cases) {
        // A shallow copy is enough, since the chunks replace whole values of cfg, or cfg itself,
        // and do not edit anything nested. It also keeps a key that a chunk sets to nil.
        h.Run("local saved = {} for k, v in pairs(cfg) do saved[k] = v end backup = saved");
        h.Run(c.chunk);
        // Errors add up over the cases, so the count is taken just before the call; a refusal must
        // both raise and log one error.
        int errors = h.Logs().Count(base::LogLevel::Error, "");
        std::string error = h.ErrorOf("M:CreateMap(cfg)");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, ""), errors + 1) << c.name;
        EXPECT_EQ(map->CurrentMap(), first) << c.name;
        EXPECT_EQ(*map->GetCurMap()->find({5, 5}), heldRecord) << c.name;
        // The same check from the script side: the tile object is still alive, and both the held
        // record and the dictionary lead to it. This needs the refusal to come before any old
        // object is destroyed.
        EXPECT_TRUE(h.Eval<bool>("return d.count == 121 and not IsNull(tile) and held.layerObj0 == tile and "
                                 "d[Vector2.New(5, 5)].layerObj0 == tile"))
            << c.name;
        EXPECT_EQ(mapObject->GetTransform()->ChildCount(), RandomMap::kLayers) << c.name;
        // The grid width belongs to the component and not to cfg, so restoring the table alone
        // would leave the last case's 10 in place and make the final generation fail.
        h.Run("cfg = backup M.GRID_X_NUM = 11");
    }
    // The last good configuration is still the one CreateMap(nil) uses.
    h.Run("M:CreateMap(nil)");
    // Had a refused table been stored, this nil call would have picked it up and failed. A new map
    // object shows that the earlier good configuration was used.
    EXPECT_NE(map->CurrentMap(), first);
}

TEST_F(RandomMapScriptTest, CreateMapWithoutAnyConfigurationIsRefused) {
    // An explicit nil reaches CreateMap and is refused there, with a log line. Leaving the
    // argument out fails earlier, when no overload fits the call.
    EXPECT_NE(h.ErrorOf("M:CreateMap(nil)").find("no configuration"), std::string::npos);
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "[CreateMap] >> no configuration"), 1);
    // The configuration has no default: leaving it out is a wrong call.
    EXPECT_NE(h.ErrorOf("M:CreateMap()").find("no overload of 'GameMain.Runtime.RandomMap.CreateMap' takes"),
              std::string::npos);
    EXPECT_EQ(map->CurrentMap(), nullptr);
    EXPECT_EQ(h.Eval<int>("return M:GetCurMap().count"), 0);
    EXPECT_EQ(mapObject->GetTransform()->ChildCount(), 0);
}

TEST_F(RandomMapScriptTest, ARecordHeldAcrossARegenerationStaysReadableWithItsObjectsGone) {
    // tile and kind are kept apart from the record, so the old object and the old draw type can
    // still be checked after the record has lost its objects.
    h.Run("d = M:CreateMap(cfg) held = d[Vector2.New(5, 5)] tile = held.layerObj0 kind = held.drawType");
    h.Run("M:CreateMap(nil)");
    // The record's own field reads as nil, while the variable tile still holds a reference to the
    // destroyed object; scripts detect that with IsNull.
    EXPECT_TRUE(h.Eval<bool>("return held.index.x == 5 and held.index.y == 5 and held.drawType == kind and "
                             "held.layerObj0 == nil and IsNull(tile) and d[Vector2.New(5, 5)].layerObj0 ~= nil"));
    // Scripts may still work the record; its missing objects are skipped.
    EXPECT_TRUE(h.Eval<bool>("held:Reset() held:CloseKeyObj() held:CloseFog() held.sprite = 3 "
                             "return held.IsPass and held.sprite == 3"));
    // Using a destroyed object through a kept variable raises an error that says so, instead of
    // giving nil.
    EXPECT_NE(h.ErrorOf("return tile.name").find("destroyed"), std::string::npos);
}

TEST_F(RandomMapScriptTest, ComponentMembersAndTheCreateFacade) {
    // An engine class: identity, no New, members read and write.
    EXPECT_TRUE(h.Eval<bool>("local R = GameMain.Runtime.RandomMap return R.New == nil and M == M and "
                             "R.RandomMapGrid ~= nil and M.GRID_X_NUM == 11 and M.GRID_Z_NUM == 11 and "
                             "M.GRID_X_OFFSET == 1 and M.GRID_X_WIDTH == 2 and M.GRID_Z_HEIGHT == 2 and "
                             "M.LayerPrefab0.name == 'Tile'"));
    // The geometry written by a script places the next map.
    h.Run("M.GRID_X_WIDTH = 3 M.GRID_Z_HEIGHT = 1.5 M.GRID_X_OFFSET = 0.5 d = M:CreateMap(cfg)");
    // Even rows are shifted by the offset: x = 3 * 3 + 0.5 = 9.5 and z = 4 * 1.5 = 6. Row 5 below
    // is odd and gets no shift, so x is 9 and z is 7.5.
    EXPECT_EQ(map->GetGridByIndex({3, 4})->layerObj0->GetTransform()->Position(), base::Vector3(9.5f, 0, 6));
    EXPECT_TRUE(h.Eval<bool>("local g = d[Vector2.New(3, 5)] return g.pos.x == 9 and g.pos.z == 7.5"));

    auto* create = mapObject->AddComponent<RandomMapCreate>();
    // The component has picked up the RandomMap on its own object without being told; clearing the
    // field later makes its CreateMap raise.
    EXPECT_EQ(create->map.Get(), map);
    SetGlobal("C", create);
    EXPECT_TRUE(h.Eval<bool>("return C.map == M and C:CreateMap(cfg).count == 121"));
    EXPECT_NE(h.ErrorOf("C.map = nil C:CreateMap(cfg)").find("no RandomMap"), std::string::npos);
}

TEST_F(RandomMapScriptTest, DrawTypesAreReadOnlyEnumerators) {
    const struct {
        const char* name;
        RandomMapDrawType value;
    } cases[] = {
        {"BAN", RandomMapDrawType::BAN},         {"PASS", RandomMapDrawType::PASS},
        {"FOG", RandomMapDrawType::FOG},         {"BORN", RandomMapDrawType::BORN},
        {"MONSTER", RandomMapDrawType::MONSTER}, {"BOSS", RandomMapDrawType::BOSS},
        {"EVENT", RandomMapDrawType::EVENT},     {"BOX", RandomMapDrawType::BOX},
        {"SPECIAL", RandomMapDrawType::SPECIAL}, {"ELITE", RandomMapDrawType::ELITE},
        {"WATER", RandomMapDrawType::WATER},     {"SHOP", RandomMapDrawType::SHOP},
        {"BOSSTIPS", RandomMapDrawType::BOSSTIPS}, {"PLAYER", RandomMapDrawType::PLAYER},
    };
    h.Run("D = GameMain.Runtime.RandomMap.RandomMapDrawType");
    for (const auto& c : cases) {
        std::string member = std::string("D.") + c.name;
        EXPECT_EQ(h.Eval<int>("return " + member), ToInt(c.value)) << c.name;
        // The number converts back to an enumerator that compares equal to the named member.
        EXPECT_TRUE(h.Eval<bool>("return D.IntToEnum(" + std::to_string(ToInt(c.value)) + ") == " + member)) << c.name;
        EXPECT_NE(h.ErrorOf(member + " = 0").find("read-only"), std::string::npos) << c.name;
    }
    // Pinned as a literal, because the loop compares scripts with the C++ enum and would still
    // pass if the value changed in both.
    EXPECT_EQ(h.Eval<int>("return D.BOSS"), 23);
}
