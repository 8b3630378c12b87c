/*
 * Drives RandomMap directly from C++ with fixed seeds and compares the scene objects it builds
 * with the generated cell records. The fixture supplies an engine, a log capture and a map
 * component with a tile template but no map, so a test must call CreateMap before it reads cells.
 * Here a refusal is a null result plus a logged error, with the previous map and its objects left
 * in place. The last test does without the fixture and works on a single record dressed with five
 * layer objects.
 */
#include <gtest/gtest.h>

#include "hexmap/HexmapComponentTypes.h"
#include "hexmap/RandomMap.h"
#include "platform/engine/Transform.h"
#include "platform/framework/Log.h"
#include "tests/hexmap/MapFixtures.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using namespace GameMain::Runtime;
using base::Vector2;
using base::Vector3;

namespace {

// A map object with a base tile template, as the map scene sets it up.
class RandomMapTest : public ::testing::Test {
protected:
    RandomMapTest() {
        HexmapComponentTypes::Register();
        tile = eng::GameObject::Create("Tile");
        tile->AddComponent<Hexagon>();
        mapObject = eng::GameObject::Create("RandomMap");
        map = mapObject->AddComponent<RandomMap>();
        map->LayerPrefab0 = tile;
    }

    // Empty until the first generation, and a different object after the next one, so the pointer
    // must not be kept across CreateMap.
    eng::GameObject* Layer(int i) const { return map->LayerParent[static_cast<size_t>(i)].Get(); }

    testsupport::EngineHarness engine;
    testsupport::LogCapture log{fw::Log::Channel()};
    RandomMapConfig config = hexmap_test::StandardConfig();
    eng::GameObject* tile = nullptr;
    eng::GameObject* mapObject = nullptr;
    RandomMap* map = nullptr;
};

}  // namespace

TEST_F(RandomMapTest, BeforeAnyGenerationThereIsNoMap) {
    EXPECT_EQ(map->GetPlayerCurPos(), Vector2(-1, -1));
    EXPECT_EQ(map->GetGridByIndex({0, 0}), nullptr);
    // A look-up that finds no cell returns null and also logs an error.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[GetGridByIndex] >> index Error"), 1);
    EXPECT_EQ(mapObject->GetTransform()->ChildCount(), 0);
}

TEST_F(RandomMapTest, GenerationBuildsTheLayersAndOneBaseTilePerCell) {
    auto generated = map->CreateMap(&config, 1);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(map->CurrentMap(), generated);
    ASSERT_EQ(mapObject->GetTransform()->ChildCount(), RandomMap::kLayers);
    for (int i = 0; i < RandomMap::kLayers; ++i) {
        ASSERT_TRUE(map->LayerParent[static_cast<size_t>(i)]);
        EXPECT_EQ(Layer(i)->Name(), "Layer" + std::to_string(i));
        EXPECT_EQ(Layer(i)->GetTransform()->Parent(), mapObject->GetTransform());
    }
    // The manager sits on layer 0, the parent of the base tiles.
    EXPECT_EQ(map->HexMgr.Get(), Layer(0)->GetComponent<HexManager>());
    ASSERT_EQ(Layer(0)->GetTransform()->ChildCount(), 121);
    EXPECT_EQ(map->GetPlayerCurPos(), generated->TreeRoot);

    // Tiles in grid order, named and placed after their cell, each carrying its cell's node;
    // a node is passable exactly when its cell is walkable.
    const struct {
        Vector2 key;
        const char* name;
        Vector3 pos;
    } cases[] = {
        {{0, 0}, "(0.0, 0.0)", {1, 0, 0}}, {{3, 4}, "(3.0, 4.0)", {7, 0, 8}},
        {{3, 5}, "(3.0, 5.0)", {6, 0, 10}}, {{10, 10}, "(10.0, 10.0)", {21, 0, 20}},
    };
    // Even rows are shifted right by 1 and cells are 2 apart: (3, 4) gives x = 3 * 2 + 1 = 7 and z
    // = 8, while (3, 5) in an odd row gives x = 6.
    for (const auto& c : cases) {
        auto grid = map->GetGridByIndex(c.key);
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->layerObj0);
        EXPECT_EQ(grid->layerObj0->Name(), c.name);
        EXPECT_EQ(grid->layerObj0->GetTransform()->Position(), c.pos);
        EXPECT_EQ(grid->pos, c.pos);
    }
    for (size_t i = 0; i < generated->GridDic.size(); ++i) {
        const auto& [key, grid] = generated->GridDic.at_index(i);
        // Child order under layer 0 equals dictionary order, so child i belongs to cell i.
        EXPECT_EQ(Layer(0)->GetTransform()->GetChild(static_cast<int>(i))->GetGameObject(), grid->layerObj0.Get());
        Hexagon* hex = map->GetGridHexagonByIndex(key);
        ASSERT_NE(hex, nullptr);
        // Compared by pointer: tile and record share one node, so a pass flag changed through
        // either is seen by both.
        EXPECT_EQ(hex->Node(), grid->hex.get());
        EXPECT_EQ(hex->getIndex(), key);
        EXPECT_EQ(hex->canPass(), grid->drawType == ToInt(RandomMapDrawType::PASS)) << key.x << "," << key.y;
    }
}

TEST_F(RandomMapTest, RegenerationLeavesHeldRecordsWithTheirObjectsGone) {
    ASSERT_NE(map->CreateMap(&config, 1), nullptr);
    auto held = map->GetGridByIndex({5, 5});
    // These are Ref handles and not raw pointers because they turn false once their object is
    // destroyed, which is what the checks after the second generation read.
    eng::Ref<eng::GameObject> oldLayer0 = map->LayerParent[0];
    eng::Ref<HexManager> oldManager = map->HexMgr;
    ASSERT_TRUE(held->layerObj0);

    auto second = map->CreateMap(nullptr, 2);  // the stored configuration
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(held->index, Vector2(5, 5));
    EXPECT_FALSE(held->layerObj0);
    EXPECT_FALSE(oldLayer0);
    EXPECT_FALSE(oldManager);
    // Regeneration makes a new record for the cell and does not refill the old one.
    EXPECT_NE(map->GetGridByIndex({5, 5}), held);
    EXPECT_TRUE(map->GetGridByIndex({5, 5})->layerObj0);
    EXPECT_EQ(mapObject->GetTransform()->ChildCount(), RandomMap::kLayers);
    EXPECT_TRUE(map->HexMgr);
}

TEST_F(RandomMapTest, RefusalsKeepThePreviousMapAndObjects) {
    EXPECT_EQ(map->CreateMap(nullptr, 1), nullptr);  // no configuration yet
    EXPECT_EQ(mapObject->GetTransform()->ChildCount(), 0);
    auto first = map->CreateMap(&config, 1);
    ASSERT_NE(first, nullptr);
    auto tile55 = map->GetGridByIndex({5, 5})->layerObj0;
    map->GRID_X_NUM = 10;  // scripts may write it; the layout needs 11 x 11
    // The configuration is the valid one from above, so the grid width alone causes this refusal.
    EXPECT_EQ(map->CreateMap(&config, 2), nullptr);
    EXPECT_EQ(map->CurrentMap(), first);
    EXPECT_TRUE(tile55);
    // One error for the call without a configuration and one for the width of 10; the successful
    // call between them adds none.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "[CreateMap]"), 2);
}

TEST_F(RandomMapTest, WithoutATemplateTilesAreBareObjectsWithANode) {
    map->LayerPrefab0 = nullptr;
    auto generated = map->CreateMap(&config, 3);
    ASSERT_NE(generated, nullptr);
    // The missing template is reported once per cell, 11 * 11 = 121 times, and generation still
    // completes.
    EXPECT_EQ(log.Count(base::LogLevel::Error, "LayerPrefab0"), 121);
    Hexagon* hex = map->GetGridHexagonByIndex({2, 7});
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->Node(), generated->GetGridByIndex({2, 7})->hex.get());
}

TEST_F(RandomMapTest, TheManagerKnowsTheTilesByNameOnceItRan) {
    ASSERT_NE(map->CreateMap(&config, 4), nullptr);
    // The name table is still empty right after CreateMap; it takes one engine step before names
    // are found.
    EXPECT_EQ(map->HexMgr->GetHexByName("(3.0, 4.0)"), nullptr);
    engine.Step();
    EXPECT_EQ(map->HexMgr->GetHexByName("(3.0, 4.0)"), map->GetGridHexagonByIndex({3, 4}));
    // Names carry one decimal, so the text must match the tile's name exactly.
    EXPECT_EQ(map->HexMgr->GetHexByName("(3, 4)"), nullptr);
}

TEST(RandomMapGridTest, ResetAndTheCloseOperationsHideTheirObjects) {
    testsupport::EngineHarness engine;
    GeneratedMap generated(11, 11);
    RandomMapGrid& g = generated.Cell(12);
    std::array<eng::GameObject*, 5> objects{};
    // Creates new objects for each case, since one hidden by an earlier case would stay hidden and
    // spoil the next result.
    auto dress = [&] {
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i] = eng::GameObject::Create("layer" + std::to_string(i));
        }
        g.layerObj0 = objects[0];
        g.layerObj1 = objects[1];
        g.layerObj2 = objects[2];
        g.layerObj3 = objects[3];
        g.layerObj4 = objects[4];
    };
    auto shown = [&] {
        std::array<bool, 5> out{};
        for (size_t i = 0; i < objects.size(); ++i) out[i] = objects[i]->ActiveSelf();
        return out;
    };
    const struct {
        const char* name;
        void (*run)(RandomMapGrid&);
        std::array<bool, 5> shown;
    } cases[] = {
        {"Reset", [](RandomMapGrid& r) { r.Reset(); }, {true, true, false, false, false}},
        {"CloseKeyObj", [](RandomMapGrid& r) { r.CloseKeyObj(); }, {true, true, false, true, true}},
        {"CloseFog", [](RandomMapGrid& r) { r.CloseFog(); }, {true, true, true, false, true}},
        {"CloseBossTips", [](RandomMapGrid& r) { r.CloseBossTips(); }, {true, true, true, true, false}},
    };
    // Layers 0 and 1 stay visible throughout. Reset hides 2, 3 and 4 together, while the three
    // close operations hide one of them each.
    for (const auto& c : cases) {
        dress();
        c.run(g);
        EXPECT_EQ(shown(), c.shown) << c.name;
    }
    // Objects that are gone are skipped.
    eng::GameObject::Destroy(objects[2]);
    // Layers 3 and 4 still have their objects here, so Reset meets a missing one among live ones
    // and has to pass over it.
    g.Reset();
    EXPECT_FALSE(g.layerObj2);
}
