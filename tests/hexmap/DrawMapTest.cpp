// Drawing a map the scripts describe: layers and sorting orders, passability, redraws that
// reuse or replace objects, and bad elements.
#include <gtest/gtest.h>

#include "hexmap/RandomMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/hexmap/MapSceneFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using namespace GameMain::Runtime;
using base::Vector2;
using hexmap_test::Counted;
using hexmap_test::VectorDrawList;
using Cell = RandomMapDrawList::Cell;

namespace {

// Draws lists of cells onto an 11 x 11 map and checks what each cell ends up holding: its objects
// per layer, their sorting orders, its fog and whether it can be passed. Most tests draw once to
// set a state, then draw again or call CloseFog and compare. Object identity, the count of objects
// made and the captured error log tell reuse from replacement and a skipped element from a drawn
// one.
constexpr int32_t kPass = ToInt(RandomMapDrawType::PASS);
constexpr int32_t kBan = ToInt(RandomMapDrawType::BAN);

class DrawMapTest : public ::testing::Test {
protected:
    // The counter is static and outlives a test. The body runs after the members are built, so
    // whatever the scene made for itself is not counted.
    DrawMapTest() { Counted::made = 0; }

    // Gives -1 for a missing renderer, which no drawn object has, since the orders start at 1.
    int Order(const eng::Ref<eng::SpriteRenderer>& sr) const { return sr ? sr->SortingOrder() : -1; }
    int TokenOrder() const { return scene.map->playerPrefab->GetComponent<eng::SpriteRenderer>()->SortingOrder(); }
    // Dereferences the lookup's result without a check, so use it only for cells that are on the
    // map.
    RandomMapGrid& Grid(int x, int y) const { return *scene.map->GetRandomMapGrid(x, y); }
    // False both for an object that was never made and for one that is merely inactive; tests that
    // care about the difference check the reference itself.
    bool Shown(const eng::Ref<eng::GameObject>& o) const { return o && o->ActiveSelf(); }

    testsupport::EngineHarness engine;
    testsupport::LogCapture log{fw::Log::Channel()};
    hexmap_test::MapScene scene;
    // Bound to the scene's map, so it has to be declared after scene.
    RandomMap& map = *scene.map;
};

}  // namespace

TEST_F(DrawMapTest, AllPassDrawsTheTopRowFirstAndTheTokenLast) {
    map.DrawMap({5, 5}, VectorDrawList::All(RandomMapDrawType::PASS));
    ASSERT_EQ(map.GetCurMap()->size(), 121u);
    EXPECT_EQ(map.CurrentMap()->TreeRoot, Vector2(-1, -1));  // built, not generated
    EXPECT_EQ(scene.map->LayerParent[0]->GetTransform()->ChildCount(), 121);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const RandomMapGrid& g = Grid(x, y);
            // Row 10 is the top. (0, 10) gets 0 * 11 + 0 + 1 = 1 and (10, 0) gets 10 * 11 + 10 + 1
            // = 121, so lower rows cover the ones above them.
            EXPECT_EQ(Order(g.srLayer1), (10 - y) * 11 + x + 1) << x << "," << y;
            EXPECT_EQ(g.layerObj1->Name(), "(" + std::to_string(x) + ".0, " + std::to_string(y) + ".0)");
            EXPECT_EQ(g.layerObj1->GetTransform()->Position(), g.pos);
            EXPECT_TRUE(g.hex->canPass());
            EXPECT_FALSE(g.layerObj2 || g.layerObj3 || g.layerObj4);
        }
    EXPECT_EQ(TokenOrder(), 122);
    EXPECT_EQ(map.playerPrefab->GetTransform()->Position(), Grid(5, 5).pos);
    EXPECT_EQ(map.playerHex, Grid(5, 5).hex);
    EXPECT_EQ(map.GetPlayerCurPos(), Vector2(5, 5));
    // 121 tiles and the token.
    EXPECT_EQ(Counted::made, 122);

    // The same list again: the same picture, no new object.
    map.DrawMap({5, 5}, VectorDrawList::All(RandomMapDrawType::PASS));
    // The orders start again at 1 with each drawing and do not run on from 122.
    EXPECT_EQ(Order(Grid(0, 10).srLayer1), 1);
    EXPECT_EQ(Order(Grid(10, 0).srLayer1), 121);
    EXPECT_EQ(TokenOrder(), 122);
    EXPECT_EQ(Counted::made, 122);
}

TEST_F(DrawMapTest, LayersStackTileKeyFogHintAndKeyCellsStayPassable) {
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    // The fourth value is the fog flag and the fifth the sprite. A fogged key cell fills all four
    // layers: tile, key object, fog and hint.
    list.At(2, 3) = Cell{2, 3, ToInt(RandomMapDrawType::BOSS), 1, 7};
    // A key cell without fog gets a tile and a key object, but no fog and no hint.
    list.At(4, 3) = Cell{4, 3, ToInt(RandomMapDrawType::WATER), 0, 0};
    list.At(6, 3) = Cell{6, 3, kBan, 1, 0};
    list.At(7, 3) = Cell{7, 3, ToInt(RandomMapDrawType::BORN), 0, 0};  // drawn as nothing
    map.DrawMap({0, 0}, list);

    const RandomMapGrid& boss = Grid(2, 3);
    EXPECT_EQ(boss.sprite, 7);
    EXPECT_TRUE(Shown(boss.layerObj1) && Shown(boss.layerObj2) && Shown(boss.layerObj3) && Shown(boss.layerObj4));
    EXPECT_LT(Order(boss.srLayer1), Order(boss.srLayer2));
    EXPECT_LT(Order(boss.srLayer2), Order(boss.srLayer3));
    EXPECT_LT(Order(boss.srLayer3), Order(boss.srLayer4));
    EXPECT_TRUE(boss.hex->canPass());
    EXPECT_EQ(boss.layerObj2->GetTransform()->Parent(), map.LayerParent[2]->GetTransform());
    EXPECT_EQ(boss.layerObj4->GetTransform()->Parent(), map.LayerParent[4]->GetTransform());

    const RandomMapGrid& water = Grid(4, 3);
    EXPECT_TRUE(Shown(water.layerObj1) && Shown(water.layerObj2));
    EXPECT_FALSE(water.layerObj3 || water.layerObj4);
    EXPECT_TRUE(water.hex->canPass());

    const RandomMapGrid& ban = Grid(6, 3);
    // Only the blocked type closes the cell; the boss and the water above stay passable.
    EXPECT_FALSE(ban.hex->canPass());
    EXPECT_TRUE(Shown(ban.layerObj3));
    EXPECT_EQ(ban.layerObj1Type, kBan);

    const RandomMapGrid& born = Grid(7, 3);
    EXPECT_FALSE(born.layerObj1);
    EXPECT_TRUE(born.hex->canPass());
    // 120 tiles, then the two key objects, the fog (left to right in the row) and the hint.
    EXPECT_EQ(Order(water.srLayer2), 120 + 2);
    EXPECT_EQ(Order(boss.srLayer2), 120 + 1);
    EXPECT_EQ(Order(boss.srLayer3), 120 + 3);
    EXPECT_EQ(Order(ban.srLayer3), 120 + 4);
    EXPECT_EQ(Order(boss.srLayer4), 120 + 5);
    EXPECT_EQ(TokenOrder(), 120 + 6);
}

TEST_F(DrawMapTest, RedrawsResetLeftOutCellsAndSwapTheTileTemplate) {
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    list.At(3, 3) = Cell{3, 3, kBan, 0, 0};
    list.At(5, 1) = Cell{5, 1, ToInt(RandomMapDrawType::MONSTER), 1, 0};
    map.DrawMap({0, 0}, list);
    // These references turn false once their object is destroyed, which is how the test sees that
    // a tile was replaced rather than hidden.
    eng::Ref<eng::GameObject> banTile = Grid(3, 3).layerObj1;
    eng::Ref<eng::GameObject> keyTile = Grid(5, 1).layerObj1;
    int banOrder = Order(Grid(3, 3).srLayer1);
    int made = Counted::made;

    // Blocked cell now passable; the key cell (a row below, drawn later) left out of the list.
    VectorDrawList next = VectorDrawList::All(RandomMapDrawType::PASS);
    // Cells are stored row by row, so 1 * 11 + 5 = 16 is cell (5, 1). An emptied entry stands for
    // a cell the list does not mention.
    next.cells[1 * 11 + 5].reset();
    map.DrawMap({0, 0}, next);
    const RandomMapGrid& opened = Grid(3, 3);
    EXPECT_FALSE(banTile);  // the blocked look is gone
    ASSERT_TRUE(opened.layerObj1);
    EXPECT_EQ(opened.layerObj1Type, kPass);
    // The cached renderer has to follow the new tile; one left over from the old tile would belong
    // to a destroyed object.
    EXPECT_EQ(opened.srLayer1.Get(), opened.layerObj1->GetComponent<eng::SpriteRenderer>());
    // (3, 3) has place (10 - 3) * 11 + 3 + 1 = 81. The cell left out would be 105, after it, so
    // its absence does not shift this number.
    EXPECT_EQ(Order(opened.srLayer1), banOrder);
    EXPECT_TRUE(opened.hex->canPass());
    // Only the tile whose look changed is made anew; the other tiles and the token are reused.
    EXPECT_EQ(Counted::made, made + 1);

    const RandomMapGrid& left = Grid(5, 1);
    // A cell left out goes back to plain data and loses its key object and fog from view, yet
    // keeps its old tile on show.
    EXPECT_EQ(left.drawType, 0);
    EXPECT_EQ(left.showFog, 0);
    EXPECT_TRUE(left.hex->canPass());
    EXPECT_EQ(left.layerObj1, keyTile);
    EXPECT_TRUE(Shown(left.layerObj1));
    EXPECT_FALSE(Shown(left.layerObj2) || Shown(left.layerObj3));
}

TEST_F(DrawMapTest, BadElementsAndABadPlayerPositionAreSkippedWithTheLookupsError) {
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    list.cells.push_back(std::nullopt);                    // not a table
    list.cells.push_back(Cell{11, 0, kBan, 0, 0});         // off the grid
    list.cells.push_back(Cell{2.5f, 1, kBan, 0, 0});       // between cells
    map.DrawMap({4, 4}, list);
    // Three bad elements but two errors: the empty one is passed over before a lookup is made.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[GetGridByIndex] >> index Error"), 2);
    // 2.5 must not be cut down to 2, or the blocked type would land on this cell.
    EXPECT_TRUE(Grid(2, 1).hex->canPass());

    map.DrawMap({-1, 3}, list);
    // The count runs on from before: 2, then 2 more for the same list and 1 for the player
    // position.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[GetGridByIndex] >> index Error"), 5);
    EXPECT_EQ(map.playerHex, nullptr);
    EXPECT_FALSE(map.playerPrefab->ActiveSelf());
    // A bad player position hides the token but does not stop the tiles from being drawn.
    EXPECT_EQ(Order(Grid(0, 10).srLayer1), 1);
    map.DrawMap({4, 4}, list);
    EXPECT_TRUE(map.playerPrefab->ActiveSelf());
    EXPECT_EQ(map.playerHex, Grid(4, 4).hex);
}

TEST_F(DrawMapTest, AGeneratedGridIsDrawnOnItsOwnTilesAndNodes) {
    RandomMapConfig config = hexmap_test::StandardConfig();
    auto generated = map.CreateMap(&config, 7);
    ASSERT_NE(generated, nullptr);
    eng::Ref<eng::GameObject> tile = Grid(3, 3).layerObj0;
    HexNode* node = Grid(3, 3).hex.get();
    EXPECT_EQ(map.GetPlayerCurPos(), generated->TreeRoot);
    map.DrawMap(generated->TreeRoot, VectorDrawList::All(RandomMapDrawType::PASS));
    // Drawing on a generated map fills in the existing grid. The same ground object and node must
    // survive, since a second set would also double the child count checked below.
    EXPECT_EQ(Grid(3, 3).layerObj0, tile);
    EXPECT_EQ(Grid(3, 3).hex.get(), node);
    EXPECT_EQ(map.LayerParent[0]->GetTransform()->ChildCount(), 121);
    EXPECT_EQ(map.GetPlayerCurPos(), generated->TreeRoot);
    // A new generation forgets the drawing's token cell and objects.
    ASSERT_NE(map.CreateMap(nullptr, 8), nullptr);
    EXPECT_FALSE(map.playerPrefab);
    // With no token cell set, the player position falls back to the new map's root.
    EXPECT_EQ(map.GetPlayerCurPos(), map.CurrentMap()->TreeRoot);
}

TEST_F(DrawMapTest, CloseFogClearsTheFoggedNeighboursOnly) {
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    // Every entry is dereferenced, which holds because All fills in each cell.
    for (auto& c : list.cells) c->showFog = 1;
    list.At(5, 4).showFog = 0;
    map.DrawMap({5, 5}, list);
    // (5, 5) is on an odd row: (4, 5), (6, 5), (4, 6), (5, 6), (4, 4), (5, 4).
    EXPECT_EQ(map.CloseFog({5, 5}), (std::vector<Vector2>{{4, 5}, {6, 5}, {4, 6}, {5, 6}, {4, 4}}));
    // The centre cell is not its own neighbour and keeps its fog.
    EXPECT_TRUE(Grid(5, 5).IsFog());
    EXPECT_FALSE(Grid(4, 6).IsFog());
    EXPECT_FALSE(Shown(Grid(4, 6).layerObj3));
    // The returned list holds just the cells changed by that call, so a repeat finds nothing.
    EXPECT_TRUE(map.CloseFog({5, 5}).empty());
}

TEST_F(DrawMapTest, MissingTemplatesAreReportedOncePerDrawing) {
    map.LayerPrefab3 = nullptr;
    VectorDrawList list = VectorDrawList::All(RandomMapDrawType::PASS);
    for (auto& c : list.cells) c->showFog = 1;
    map.DrawMap({5, 5}, list);
    // All 121 cells want fog, but the missing template is reported once, not per cell.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[DrawMap] >> layer 3 has no template"), 1);
    EXPECT_FALSE(Grid(0, 0).layerObj3);
    // The cell's data still says fog although there is no object to show it.
    EXPECT_TRUE(Grid(0, 0).IsFog());
    map.DrawMap({5, 5}, list);
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[DrawMap] >> layer 3 has no template"), 2);
}
