// Snapshots of whole maps for fixed (configuration, seed) pairs: any change in behaviour
// shows up as a diff. After an intended change, regenerate with
//   GM_UPDATE_GOLDEN=1 ./test_hexmap --gtest_filter='GoldenTest.*'
// and review the diff of tests/hexmap/golden/.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hexmap/MapGenerator.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;

namespace {

// Turns generated maps into text and compares that text with stored files, one per case. Each case
// adjusts a fresh standard table, loads a configuration from it and generates a map with a fixed
// seed; Snapshot then writes a picture, using Glyph for each cell, followed by the raw values. In
// Glyph the birth cell wins over its draw type, and a type without a sign shows as '?'. With the
// update variable set, the files are rewritten instead of compared.
char Glyph(const RandomMapGrid& g, bool birth) {
    if (birth) return '@';
    switch (g.drawType) {
        case 1: return '#';
        case 11: return '.';
        case 22: return 'm';
        case 23: return 'B';
        case 24: return 'e';
        case 25: return 'X';
        case 26: return 'S';
        case 27: return 'L';
        case 28: return 'w';
        default: return '?';
    }
}

std::string Snapshot(const GeneratedMap& map, const std::string& title) {
    std::ostringstream out;
    out << "# " << title << "\n";
    out << "attempts " << map.attempts << "\nroot " << map.TreeRoot.x << "," << map.TreeRoot.y << "\n";
    out << "# @ birth, # blocked, . walkable, m monster, B boss, e event, X box, S special, L elite, w water\n";
    for (int y = 10; y >= 0; --y) {
        // A glyph and its blank take two characters, so the extra blank shifts even rows by half a
        // cell, as in a hex grid.
        out << (y % 2 == 0 ? "  " : " ");
        for (int x = 0; x < 11; ++x) out << Glyph(map.Cell(y * 11 + x), map.TreeRoot == base::Vector2(float(x), float(y))) << ' ';
        out << "\n";
    }
    out << "# x y drawType mapKeyID sprite loadCode showFog mediaType\n";
    // Rows follow the iteration order of GridDic, so the text is repeatable only as long as that
    // order is.
    for (const auto& [key, g] : map.GridDic) {
        out << key.x << ' ' << key.y << ' ' << g->drawType << ' ' << g->mapKeyID << ' ' << g->sprite << ' ' << g->loadCode << ' '
            << g->showFog << ' ' << static_cast<int>(g->mediaType) << "\n";
    }
    return out.str();
}

// The name is both the title and the file name, so it must be unique, and renaming a case means
// renaming its file. adjust is a plain function pointer, so its lambda cannot capture anything.
struct Case {
    const char* name;
    int32_t seed;
    void (*adjust)(RandomMapConfig::Table&);
};

const Case kCases[] = {
    {"standard_seed_1", 1, [](RandomMapConfig::Table&) {}},
    {"standard_seed_20240601", 20240601, [](RandomMapConfig::Table&) {}},
    {"standard_seed_minus_77", -77, [](RandomMapConfig::Table&) {}},
    {"no_events_short_lists_seed_9", 9,
     [](RandomMapConfig::Table& t) {
         t["evenRandom"] = "[0,0]";
         t["guai"] = "[7001,7002]";
         t["jjRandom"] = "[2,2]";
     }},
};

}  // namespace

TEST(GoldenTest, MapsMatchTheirSnapshots) {
    // Only the variable's presence counts: an empty value or 0 also switches to updating.
    const bool update = std::getenv("GM_UPDATE_GOLDEN") != nullptr;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one case's changes do not reach the next.
        auto table = hexmap_test::StandardTable();
        c.adjust(table);
        std::string error;
        auto config = RandomMapConfig::LoadConfig(table, {}, &error);
        ASSERT_TRUE(config) << error;
        MapGenerator generator;
        auto map = generator.CreateMap(&*config, c.seed);
        ASSERT_NE(map, nullptr);
        const std::string text = Snapshot(*map, std::string(c.name) + ", seed " + std::to_string(c.seed));
        const std::string path = std::string(GM_SOURCE_DIR) + "/tests/hexmap/golden/" + c.name + ".txt";
        if (update) {
            const std::string temp = path + ".tmp";
            // The temporary stream closes at the end of this statement, so the file is complete
            // before it is renamed into place.
            std::ofstream(temp, std::ios::binary) << text;
            ASSERT_EQ(std::rename(temp.c_str(), path.c_str()), 0);
            // An update run compares nothing.
            continue;
        }
        // Binary on both sides keeps line endings as written, so the comparison is exact.
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << "missing " << path << " (run with GM_UPDATE_GOLDEN=1)";
        std::stringstream expected;
        expected << in.rdbuf();
        // A mismatch lets the remaining cases run, whereas the ASSERT checks above end the whole
        // test.
        EXPECT_EQ(text, expected.str());
    }
}
