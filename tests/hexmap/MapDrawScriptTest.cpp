// What scripts see of drawing, the receiver of the map's callbacks and the scenery: lists
// read from script tables, argument checks, the records' sprite renderers, and the layers
// as a list and an ordered map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "hexmap/BackGroudMgr.h"
#include "hexmap/RandomMap.h"
#include "hexmap/RandomMapDraw.h"
#include "hexmap/RandomMapExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/hexmap/MapSceneFixture.h"
#include "tests/support/ScriptHarness.h"

using namespace GameMain::Runtime;
using base::Vector2;

namespace {

// Runs Lua chunks against a live map scene. Scripts see the map as M, its namespace as R and the
// draw types as D; AllPass builds a fresh list of 121 clear PASS cells, row by row, which tests
// then alter before drawing. Checks are made on both sides, in the script and on the C++ records.
class MapDrawScriptTest : public ::testing::Test {
protected:
    MapDrawScriptTest() {
        SetGlobal("M", scene.map);
        h.Run(R"(
            R = GameMain.Runtime
            D = R.RandomMap.RandomMapDrawType
            function AllPass()
                local list = {}
                for y = 0, 10 do for x = 0, 10 do
                    list[#list + 1] = {posx = x, posy = y, gridType = D.PASS, showFog = 0, sprite = 0}
                end end
                return list
            end)");
    }
    // Pushes the value and lets lua_setglobal pop it, which leaves the Lua stack as it was.
    template <typename T>
    void SetGlobal(const char* name, const T& value) {
        luab::Push(h.L(), value);
        lua_setglobal(h.L(), name);
    }

    // Members are built in this order and destroyed in reverse, so the script state outlives the
    // scene whose objects it refers to.
    testsupport::ScriptHarness h;
    hexmap_test::MapScene scene;
    // Must stay below scene, because it is bound to the map that scene creates.
    RandomMap& map = *scene.map;
};

}  // namespace

TEST_F(MapDrawScriptTest, DrawMapReadsTheScriptsListRaw) {
    // The list is row by row, so elements 1 to 3 are the cells (0, 0), (1, 0) and (2, 0). The
    // appended elements come on top of the 121 regular ones. The last one is an empty table whose
    // __index raises, so any read that honours metatables would show up as an error.
    h.Run(R"(
        list = AllPass()
        list[1] = {posx = 0, posy = 0, gridType = D.BOSS, showFog = 1, sprite = 12}
        list[2] = 'not a cell'                                    -- skipped
        list[3] = {posx = 2, posy = 0, gridType = '11'}          -- a text type reads as 0
        list[#list + 1] = {posx = 1.5, posy = 0, gridType = D.BAN}  -- no such cell
        list[#list + 1] = {posy = 3, gridType = D.BAN}              -- no column
        list[#list + 1] = setmetatable({}, {__index = function() error('never read') end})
        M:DrawMap(Vector2.New(5, 5), list))");
    // One error each for the fractional column, the missing column and the empty table. The string
    // element adds none, since it is skipped before any lookup.
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "[GetGridByIndex] >> index Error"), 3);
    EXPECT_EQ(h.Logs().Count("never read"), 0);
    auto boss = map.GetGridByIndex({0, 0});
    EXPECT_EQ(boss->drawType, ToInt(RandomMapDrawType::BOSS));
    EXPECT_EQ(boss->sprite, 12);
    EXPECT_TRUE(boss->layerObj4);
    // Never drawn, as its element was the string, so the record keeps its initial type.
    EXPECT_EQ(map.GetGridByIndex({1, 0})->drawType, 0);
    // This cell was found and drawn, but its type was given as text and therefore reads as 0.
    EXPECT_EQ(map.GetGridByIndex({2, 0})->drawType, 0);
    EXPECT_EQ(map.GetPlayerCurPos(), Vector2(5, 5));
    // The records' sprite renderers are the scripts' way to the sprites.
    EXPECT_TRUE(h.Eval<bool>(R"(
        local g = M:GetRandomMapGrid(0, 0)
        local ok = g.srLayer1.sortingOrder < g.srLayer2.sortingOrder and g.srLayer3.sortingOrder < g.srLayer4.sortingOrder
            and g.srLayer1 == g.layerObj1:GetComponent('SpriteRenderer')
        g.srLayer2.sortingOrder = 999
        return ok and M:GetRandomMapGrid(1, 1).srLayer2 == nil)"));
    // The order set by the script shows up here, so both sides hold the same renderer and not a
    // copy.
    EXPECT_EQ(map.GetGridByIndex({0, 0})->srLayer2->SortingOrder(), 999);
    // The key is done with: passable, drawn as PASS, its content hidden.
    h.Run("M:CloseKeyGird(Vector2.New(0, 0))");
    EXPECT_TRUE(boss->IsPass());
    // The object of layer 2 is only switched off; the record still holds it.
    EXPECT_FALSE(boss->layerObj2->ActiveSelf());
}

TEST_F(MapDrawScriptTest, WrongCallsRaise) {
    // A chunk that must fail, and a part of the error text it must fail with.
    struct Raises {
        const char* chunk;
        const char* message;
    };
    for (const Raises& c : {
             Raises{"M:DrawMap(Vector2.New(5, 5))", "no overload of 'GameMain.Runtime.RandomMap.DrawMap'"},
             Raises{"M:DrawMap(Vector2.New(5, 5), 7)", "bad argument #2 to 'DrawMap' (table expected, got number)"},
             Raises{"M:DrawMap(5, {})", "Vector2 expected"},
             Raises{"M:DoMove()", "no overload of 'GameMain.Runtime.RandomMap.DoMove'"},
             Raises{"R.RandomMapExtension.Subscribe(1)", "table expected"},
             Raises{"R.RandomMapExtension.Extra = 1", "GameMain.Runtime.RandomMapExtension.Extra is read-only"},
         }) {
        // The text after << is built only when the check fails, and then runs the chunk a second
        // time.
        EXPECT_NE(h.ErrorOf(c.chunk).find(c.message), std::string::npos) << c.chunk << ": " << h.ErrorOf(c.chunk);
    }
}

TEST_F(MapDrawScriptTest, TheDrawFacadeAndTheReceiverFromScripts) {
    // The component goes on the map's own object. The test never assigns DR.map, yet expects it to
    // be M once the first drawing is done.
    auto* draw = scene.mapObject->AddComponent<RandomMapDraw>();
    SetGlobal("DR", draw);
    EXPECT_TRUE(h.Eval<bool>("DR:DrawMap(Vector2.New(2, 3), AllPass()) return DR.map == M and M:GetPlayerCurPos().y == 3"));
    // Once a script clears the map, drawing reports an error and does not look for the map again.
    h.Run("DR.map = nil DR:DrawMap(Vector2.New(2, 3), AllPass())");
    EXPECT_EQ(h.Logs().Count(base::LogLevel::Error, "RandomMapDraw has no map"), 1);

    // The callbacks can be made from scripts too; without a table they report not running.
    h.Run(R"(
        heard = {}
        rec = {}
        function rec:DoAction(g) heard[#heard + 1] = 'DoAction ' .. g.index.x end
        function rec:RefreshIsInCameraRange(v) heard[#heard + 1] = tostring(v) end
        E = R.RandomMapExtension)");
    // The table rec exists by now but is not subscribed, so the call must return false and leave
    // heard empty.
    EXPECT_FALSE(h.Eval<bool>("return E.DoAction(M:GetRandomMapGrid(4, 1))"));
    // A callback returns true only if the subscribed table has a function of that name: rec has no
    // TryMove, so that one gives false without raising.
    EXPECT_TRUE(h.Eval<bool>("E.Subscribe(rec) return E.DoAction(M:GetRandomMapGrid(4, 1)) and "
                             "E.RefreshIsInCameraRange(false) and not E.TryMove(M:GetRandomMapGrid(4, 1))"));
    EXPECT_EQ(h.Eval<std::string>("return table.concat(heard, ', ')"), "DoAction 4, false");
    // The first point is the vertex. Between the directions to (1, 0, 0) and (0, 0, 1) the angle
    // is 90 degrees; at either of the other two points it would be 45.
    EXPECT_NEAR(h.Eval<double>("return E.GetAngle(Vector3.New(0, 0, 0), Vector3.New(1, 0, 0), Vector3.New(0, 0, 1))"), 90,
                1e-4);
    h.Run("E.Unsubscribe()");
    EXPECT_FALSE(h.Eval<bool>("return E.DoAction(M:GetRandomMapGrid(4, 1))"));
}

TEST_F(MapDrawScriptTest, AFixedSeedMakesTheSameMap) {
    // Holds the same values as StandardTable, but gives treaId and speId as numbers where that
    // table has text. Both forms have to lead to the same configuration, or the maps below would
    // differ.
    h.Run(R"(cfg = {
        MapSize = "[4,4]", Boss = "[9001,9002]", jingying = "[8001,8002,8003,8004]", jjRandom = "[1,3]",
        guai = "[7001,7002,7003,7004,7005,7006,7007,7008,7009,7010]", evens = "[6001,6002,6003,6004,6005]",
        evenRandom = "[1,3]", CardsGroup = "[5001,5002]", treaId = 3001, speId = 4001,
        CanmoveId = "[100020001,110020002,110120003,120020004,121050005,130020006,130120007]",
        NomoveId = "[200020011,210020012,211050013,220020014,230030015,230120016,211550017,221340018,231450019]"})");
    // The reference map comes straight from a generator in C++, with no script or scene involved.
    MapGenerator generator;
    RandomMapConfig config = hexmap_test::StandardConfig();
    auto expected = generator.CreateMap(&config, 20240);
    ASSERT_NE(expected, nullptr);
    h.Run("M:CreateMap(cfg, 20240)");
    EXPECT_EQ(map.CurrentMap()->TreeRoot, expected->TreeRoot);
    for (const auto& [key, g] : expected->GridDic) EXPECT_EQ(map.GetGridByIndex(key)->drawType, g->drawType);
}

TEST_F(MapDrawScriptTest, TheSceneryManagerFromScripts) {
    // Far comes first among the children but has the higher index, which lets the test tell child
    // order from index order. Plain has a renderer but no BackGroudLoop, so it must not be counted
    // as a layer.
    eng::GameObject* scenery = eng::Templates::Instantiate(nlohmann::ordered_json::parse(R"({
        "name": "Scenery", "components": [{"type": "BackGroudMgr"}], "children": [
            {"name": "Far", "components": [{"type": "MeshRenderer"}, {"type": "BackGroudLoop", "fields": {"index": 1}}]},
            {"name": "Near", "components": [{"type": "MeshRenderer"}, {"type": "BackGroudLoop", "fields": {"index": 0}}]},
            {"name": "Plain", "components": [{"type": "MeshRenderer"}]}]})"),
                                                           nullptr);
    ASSERT_NE(scenery, nullptr);
    SetGlobal("S", scenery->GetComponent<BackGroudMgr>());
    // The dictionary is walked in the order of the children, 1 before 0, and is not sorted by
    // index.
    EXPECT_TRUE(h.Eval<bool>(R"(
        local ok = BackGroudMgr ~= nil and #S.ctls == 2 and S.ctls[1].gameObject.name == 'Far'
        local order = {}
        for index, layer in S.BackGroudCtlsDict:Pairs() do order[#order + 1] = index .. layer.gameObject.name end
        S:SetDistances({0.5, 0.25})
        local d = S:GetDistances()
        S:SetMove(true) S.speedScale = 2
        return ok and table.concat(order, ' ') == '1Far 0Near' and #d == 2 and d[1] == 0.5 and d[2] == 0.25
            and S.isMove and S.speedScale == 2)"));
    // The first element is valid and the second is a component of another type; the error names
    // the position of the wrong one.
    EXPECT_NE(h.ErrorOf("S.ctls = {S.ctls[1], Engine.GameObject.Find('Plain'):GetComponent('MeshRenderer')}")
                  .find("BackGroudMgr.ctls: element 2 is not a scenery layer"),
              std::string::npos);
    // S.ctls[2] is still Near, which shows that the refused assignment above left the old list in
    // place.
    EXPECT_TRUE(h.Eval<bool>("S.ctls = {S.ctls[2]} return #S.ctls == 1 and S.ctls[1].gameObject.name == 'Near'"));
    EXPECT_NE(h.ErrorOf("S.BackGroudCtlsDict = 5").find("bad argument"), std::string::npos);
}
