/*
 * Checks whole maps made by MapGenerator: the rules that hold for every seed tried, repeatability,
 * and what a refused or failed request leaves behind. CheckInvariants does the bulk of the work on
 * a finished map, first cell by cell, then on the totals per draw type, and last with a flood fill
 * from the root. The other tests look at state that a generator keeps between calls, namely its
 * configuration and its current map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "hexmap/HexManager.h"
#include "hexmap/MapGenerator.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;
using base::Vector2;
using hexmap_test::ScriptedRandom;
using hexmap_test::StandardConfig;

namespace {

// Collects log lines for a test. The function from Sink keeps a pointer to this object, so it must
// outlive the generator that logs to it and must not be moved; the tests declare it first for that
// reason.
struct Captured {
    std::vector<std::pair<base::LogLevel, std::string>> lines;
    RandomMapLog Sink() {
        return [this](base::LogLevel level, const std::string& text) { lines.emplace_back(level, text); };
    }
    int Count(base::LogLevel level) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == level; }));
    }
};

bool Contains(const std::vector<int32_t>& list, int32_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Every property a generated map must have whatever the seed.
void CheckInvariants(const GeneratedMap& map, const RandomMapConfig& config, int32_t seed) {
    // Adds the seed to each failure message below, so that a failing map can be made again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(map.GridDic.size(), 121u);
    std::map<int, int> counts;
    std::set<int32_t> ids;
    for (size_t i = 0; i < map.GridDic.size(); ++i) {
        const auto& [key, grid] = map.GridDic.at_index(i);
        // Cells are stored row by row: entry 25 is column 25 % 11 = 3, row 25 / 11 = 2.
        ASSERT_EQ(key, Vector2(static_cast<float>(i % 11), static_cast<float>(i / 11)));
        ASSERT_EQ(grid->index, key);
        const int t = grid->drawType;
        ++counts[t];
        ASSERT_TRUE(t == 1 || t == 11 || (t >= 22 && t <= 28)) << "draw type " << t;
        // Only cells of type 11 are open to the path search. Key cells are closed there, although
        // they count as part of the walkable region further down.
        ASSERT_EQ(grid->hex->canPass(), t == 11) << "cell " << i;
        // Types that draw their id from a list are checked against that list; all others get null
        // and skip the test.
        const std::vector<int32_t>* list = t == 22   ? &config.MONSTER_RANDOM_LIST
                                           : t == 23 ? &config.BOSS_RANDOM_LIST
                                           : t == 24 ? &config.EVENT_RANDOM_LIST
                                           : t == 27 ? &config.ELITE_RANDOM_LIST
                                                     : nullptr;
        // An id of 0 is allowed and may repeat. Other ids must be unique over the whole map, since
        // one set serves all four lists.
        if (list && grid->mapKeyID != 0) {
            ASSERT_TRUE(Contains(*list, grid->mapKeyID));
            ASSERT_TRUE(ids.insert(grid->mapKeyID).second) << "id repeats";
        }
        if (t == 25) { ASSERT_EQ(grid->mapKeyID, config.BOX_ID); }
        if (t == 26) { ASSERT_EQ(grid->mapKeyID, config.SPECIAL_ID); }
    }
    ASSERT_EQ(counts[23], 1);
    ASSERT_EQ(counts[25], 1);
    ASSERT_EQ(counts[26], 1);
    ASSERT_GE(counts[24], config.EVENT_MIN_NUM);
    ASSERT_LE(counts[24], config.EVENT_MAX_NUM);
    // Events replace monsters one for one: with 2 events there must be 7 monsters.
    ASSERT_EQ(counts[22] + counts[24], 9);  // the tree's 13 cells less birth, boss, box, special
    ASSERT_LE(counts[27], config.ELITE_MAX_NUM);
    ASSERT_LE(counts[28], 2);

    auto root = map.GetGridByIndex(map.TreeRoot);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->drawType, 11);
    ASSERT_EQ(root->showFog, 0);
    for (Vector2 n : map.GetRoundIndexByIndex(map.TreeRoot)) ASSERT_EQ(map.GetGridByIndex(n)->showFog, 0);

    // One connected region of walkable cells (key cells included).
    std::vector<int> seen(121, 0);
    // Flood fill from the root with an explicit stack. A cell is marked when it is pushed, not
    // when it is popped, so it is counted once even if several neighbours lead to it.
    std::vector<int> stack{map.CellOf(map.TreeRoot)};
    seen[static_cast<size_t>(stack.back())] = 1;
    int reached = 0;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        ++reached;
        for (HexNode* n : map.Node(c)->neighbors) {
            // Goes by draw type and not by canPass, because key cells are closed in the node graph
            // and would cut the fill short.
            if (n && !seen[static_cast<size_t>(n->cell)] && map.Cell(n->cell).drawType != 1) {
                seen[static_cast<size_t>(n->cell)] = 1;
                stack.push_back(n->cell);
            }
        }
    }
    // Each cell not of type 1 must have been reached: with 40 cells of type 1 the fill has to
    // count 81.
    ASSERT_EQ(reached, 121 - counts[1]);
}

// Makes one step fail each time, so that no attempt succeeds and the generator runs into its
// limit.
class FailingFourth final : public MapGenerator {
public:
    using MapGenerator::MapGenerator;
    bool StepFourth() override { return false; }
};

}  // namespace

TEST(MapGeneratorTest, InvariantsHoldOverAThousandSeeds) {
    const RandomMapConfig config = StandardConfig();
    // One generator serves all seeds, so anything left over from one map would disturb the next.
    MapGenerator generator;
    long attempts = 0;
    for (int32_t seed = 0; seed < 1000; ++seed) {
        auto map = generator.CreateMap(&config, seed);
        ASSERT_NE(map, nullptr) << "seed " << seed;
        attempts += map->attempts;
        CheckInvariants(*map, config, seed);
        // A failed ASSERT returns only from CheckInvariants itself, so the loop has to stop here
        // on its own.
        if (HasFatalFailure()) return;
    }
    RecordProperty("mean_attempts", std::to_string(static_cast<double>(attempts) / 1000.0));
}

TEST(MapGeneratorTest, SameSeedAndConfigGiveTheSameMap) {
    const RandomMapConfig config = StandardConfig();
    MapGenerator a;
    MapGenerator b;
    // Includes a negative seed, which must work like any other.
    for (int32_t seed : {7, -123456, 2024}) {
        auto m1 = a.CreateMap(&config, seed);
        b.CreateMap(&config, seed + 1);  // another map in between must not matter
        auto m2 = b.CreateMap(&config, seed);
        ASSERT_TRUE(m1 && m2);
        EXPECT_EQ(m1->TreeRoot, m2->TreeRoot);
        EXPECT_EQ(m1->attempts, m2->attempts);
        for (size_t i = 0; i < 121; ++i) {
            const auto& g1 = *m1->GridDic.at_index(i).second;
            const auto& g2 = *m2->GridDic.at_index(i).second;
            EXPECT_EQ(g1.index, g2.index);
            EXPECT_EQ(g1.drawType, g2.drawType);
            EXPECT_EQ(g1.showFog, g2.showFog);
            EXPECT_EQ(g1.mapKeyID, g2.mapKeyID);
            EXPECT_EQ(g1.sprite, g2.sprite);
            EXPECT_EQ(g1.loadCode, g2.loadCode);
            EXPECT_EQ(g1.pos, g2.pos);
            EXPECT_EQ(g1.mediaType, g2.mediaType);
            EXPECT_EQ(g1.hex->canPass(), g2.hex->canPass());
        }
    }
}

TEST(MapGeneratorTest, IdListsAreNotConsumedAcrossMaps) {
    RandomMapConfig config = StandardConfig();
    // With a single boss id, taking ids out of the stored list would leave none for the second
    // map.
    config.BOSS_RANDOM_LIST = {9001};
    MapGenerator generator;
    ASSERT_NE(generator.CreateMap(&config, 1), nullptr);
    auto second = generator.CreateMap(nullptr, 2);  // reuses the stored configuration
    ASSERT_NE(second, nullptr);
    int boss = 0;
    for (const auto& [key, grid] : second->GridDic) {
        if (grid->IsBoss()) boss = grid->mapKeyID;
    }
    EXPECT_EQ(boss, 9001);
    EXPECT_EQ(generator.Config()->BOSS_RANDOM_LIST, std::vector<int32_t>{9001});
}

TEST(MapGeneratorTest, RefusalsLeaveThePreviousMap) {
    const RandomMapConfig config = StandardConfig();
    Captured log;
    MapGenerator generator(log.Sink());
    EXPECT_EQ(generator.CreateMap(nullptr, 1), nullptr);  // no configuration yet
    EXPECT_EQ(log.Count(base::LogLevel::Error), 1);
    auto first = generator.CreateMap(&config, 1);
    ASSERT_NE(first, nullptr);
    const int32_t drawType = first->Cell(0).drawType;
    // Either dimension alone is enough for a refusal. Each of the two calls logs one error, which
    // together with the first makes three.
    EXPECT_EQ(generator.CreateMap(&config, 2, 10, 11), nullptr);
    EXPECT_EQ(generator.CreateMap(&config, 2, 11, 12), nullptr);
    EXPECT_EQ(log.Count(base::LogLevel::Error), 3);
    EXPECT_EQ(generator.CurrentMap(), first);
    EXPECT_EQ(first->Cell(0).drawType, drawType);
}

TEST(MapGeneratorTest, AttemptCapReportsAndKeepsThePreviousMap) {
    const RandomMapConfig config = StandardConfig();
    Captured log;
    FailingFourth generator(log.Sink());
    EXPECT_EQ(generator.CreateMap(&config, 5), nullptr);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().first, base::LogLevel::Error);
    EXPECT_NE(log.lines.back().second.find("1000 attempts"), std::string::npos);
    // No map was made before, so the current one is still null after the failure.
    EXPECT_EQ(generator.CurrentMap(), nullptr);
}

TEST(MapGeneratorTest, RecordsOutliveTheirMap) {
    const RandomMapConfig config = StandardConfig();
    MapGenerator generator;
    // Only the record is kept: the returned map is dropped at the end of this statement, and the
    // generator replaces its own current map in the calls below.
    std::shared_ptr<RandomMapGrid> held = generator.CreateMap(&config, 3)->GetGridByIndex({5, 5});
    generator.CreateMap(&config, 4);
    generator.CreateMap(&config, 5);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->index, Vector2(5, 5));
    // The node graph stays whole with the record.
    EXPECT_EQ(held->hex->neighbors[0]->index, Vector2(4, 5));
    // Row 5 is odd, so the last slot is (5, 4); from an even row it would lie one column further
    // right.
    EXPECT_EQ(held->hex->neighbors[5]->index, Vector2(5, 4));
}
