#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hexmap/RandomMapDrawCode.h"
#include "hexmap/RandomMapLog.h"

namespace GameMain::Runtime {

// Generator settings, parsed and checked as a whole before any map is touched. Immutable once
// made: each generation works on its own copies of the id lists.
class RandomMapConfig {
public:
    // The script's configuration table as text values by key; a key that is absent is missing.
    using Table = std::map<std::string, std::string, std::less<>>;

    int32_t UNIT_X_NUM = 0;
    int32_t UNIT_Z_NUM = 0;
    int32_t EVENT_MIN_NUM = 0;
    int32_t EVENT_MAX_NUM = 0;
    int32_t ELITE_MIN_NUM = 0;
    int32_t ELITE_MAX_NUM = 0;
    int32_t BOX_ID = 0;
    int32_t SPECIAL_ID = 0;
    std::string PASS_CODE;
    std::string BAN_CODE;
    std::vector<int32_t> BOSS_RANDOM_LIST;
    std::vector<int32_t> ELITE_RANDOM_LIST;
    std::vector<int32_t> MONSTER_RANDOM_LIST;
    std::vector<int32_t> EVENT_RANDOM_LIST;
    std::vector<int32_t> SHOP_RANDOM_LIST;
    // PASS_CODE then BAN_CODE, grouped by (pass, layer, layerIndex) in order of first appearance.
    std::vector<RandomMapDrawCode> CodeList;

    // Nothing on failure, with the reason in error (and logged).
    static std::optional<RandomMapConfig> LoadConfig(const Table& table, const RandomMapLog& log, std::string* error);

    // "[a,b,...]": drops the first and last character, splits at ",", reads each piece as a
    // 32-bit integer with blanks around it and a sign allowed. Nothing when any piece is not one.
    static std::optional<std::vector<int32_t>> SplitStr(std::string_view text);
    // One decimal 32-bit integer, blanks around it and a sign allowed.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // Appends the tile codes of a code text to codeList; pieces that are not at least nine
    // digits are skipped with a log line, and an absent or empty text gives no codes.
    static void AppendCodes(std::string_view text, std::vector<RandomMapDrawCode>& codeList, const RandomMapLog& log);
};

}  // namespace GameMain::Runtime
