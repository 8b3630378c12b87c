/*
 * Checks how text becomes map configuration: a bracketed number list is split, a key table is
 * loaded into a config, and tile code lists are grouped into draw codes. The table tests start
 * from StandardTable() and change a key or two, which ties a result to the changed key. A bad list
 * or table is refused as a whole, whereas AppendCodes drops the bad entries, logs them and keeps
 * the good ones.
 */
#include <gtest/gtest.h>

#include "hexmap/RandomMapConfig.h"
#include "tests/hexmap/MapFixtures.h"

using namespace GameMain::Runtime;

TEST(RandomMapConfigTest, SplitStrTable) {
    const struct {
        const char* text;
        std::optional<std::vector<int32_t>> list;
    } cases[] = {
        {"[4,4]", std::vector<int32_t>{4, 4}},
        {"[4, 4]", std::vector<int32_t>{4, 4}},
        {"[ -3,+5]", std::vector<int32_t>{-3, 5}},
        {"[2147483647,-2147483648]", std::vector<int32_t>{INT32_MAX, INT32_MIN}},
        {" [4,4]", std::nullopt},
        {"[]", std::nullopt},
        {"", std::nullopt},
        {"[", std::nullopt},
        {"[1,99999999999]", std::nullopt},
        {"[2147483648]", std::nullopt},
        {"[1,,2]", std::nullopt},
        {"[1,2x]", std::nullopt},
        {"[+]", std::nullopt},
    };
    // Blanks and a plus sign are accepted before a number, but a blank before the bracket refuses
    // the text. One value out of int32 range refuses the whole list: 2147483647 passes, 2147483648
    // does not.
    for (const auto& c : cases) EXPECT_EQ(RandomMapConfig::SplitStr(c.text), c.list) << c.text;
}

TEST(RandomMapConfigTest, LoadConfigReadsEveryKey) {
    auto table = hexmap_test::StandardTable();
    // Two values are used and the third is ignored: 1 and 3 become the elite minimum and maximum.
    table["jjRandom"] = "[1,3,5]";
    // This key may be absent and then gives BOX_ID 0, unlike Boss or MapSize, whose absence
    // refuses the table.
    table.erase("treaId");
    std::string error;
    auto config = RandomMapConfig::LoadConfig(table, {}, &error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->UNIT_X_NUM, 4);
    EXPECT_EQ(config->ELITE_MIN_NUM, 1);
    EXPECT_EQ(config->ELITE_MAX_NUM, 3);
    EXPECT_EQ(config->EVENT_MIN_NUM, 1);
    EXPECT_EQ(config->BOX_ID, 0);
    EXPECT_EQ(config->SPECIAL_ID, 4001);
    EXPECT_EQ(config->BOSS_RANDOM_LIST, (std::vector<int32_t>{9001, 9002}));
    EXPECT_EQ(config->PASS_CODE, table["CanmoveId"]);
    EXPECT_EQ(config->BAN_CODE, table["NomoveId"]);
}

TEST(RandomMapConfigTest, LoadConfigRefusals) {
    const struct {
        const char* key;
        const char* value;  // nullptr: the key is absent
    } cases[] = {
        {"Boss", nullptr},          {"guai", "[]"},           {"MapSize", "[5,5]"},     {"MapSize", "[4]"},
        {"evenRandom", "[3,1]"},    {"evenRandom", "[-1,2]"}, {"jjRandom", "[0,2147483647]"},
        {"jjRandom", "[2]"},        {"treaId", "12a"},        {"speId", "99999999999"}, {"MapSize", nullptr},
    };
    for (const auto& c : cases) {
        auto table = hexmap_test::StandardTable();
        if (c.value)
            table[c.key] = c.value;
        else
            table.erase(c.key);
        std::string error;
        std::vector<std::string> logged;
        auto config = RandomMapConfig::LoadConfig(table, [&](base::LogLevel, const std::string& t) { logged.push_back(t); }, &error);
        EXPECT_FALSE(config) << c.key;
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
        // The one logged line must be the same text the caller gets in error.
        EXPECT_EQ(logged, std::vector<std::string>{error});
    }
}

TEST(RandomMapConfigTest, TileCodesAreTrimmedGroupedAndChecked) {
    std::vector<RandomMapDrawCode> codes;
    std::vector<std::string> logged;
    auto log = [&](base::LogLevel, const std::string& t) { logged.push_back(t); };
    RandomMapConfig::AppendCodes("[110120001, 110150042,12345,11012x001,210220003]", codes, log);
    // Joins the group already in codes, since pass, layer and index match: 110130007 becomes the
    // third mode of codes[0] and the size stays 2.
    RandomMapConfig::AppendCodes("[110130007]", codes, log);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].pass, 1);
    EXPECT_EQ(codes[0].layer, 1);
    EXPECT_EQ(codes[0].layerIndex, 1);
    ASSERT_EQ(codes[0].modeList.size(), 3u);
    EXPECT_EQ(codes[0].modeList[0].mode, 2);
    EXPECT_EQ(codes[0].modeList[0].modeArg, 0);
    EXPECT_EQ(codes[0].modeList[0].sprite, 1);
    EXPECT_EQ(codes[0].modeList[1].mode, 5);
    EXPECT_EQ(codes[0].modeList[1].sprite, 42);
    EXPECT_EQ(codes[0].modeList[2].mode, 3);
    EXPECT_EQ(codes[1].pass, 2);
    EXPECT_EQ(codes[1].layerIndex, 2);
    EXPECT_EQ(logged.size(), 2u);

    for (const char* empty : {"", "[]", "[ ]", "x"}) {
        codes.clear();
        RandomMapConfig::AppendCodes(empty, codes, log);
        EXPECT_TRUE(codes.empty()) << empty;
    }
}
