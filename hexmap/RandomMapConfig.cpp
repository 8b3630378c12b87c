/*
 * Turns the script's text table into one checked RandomMapConfig, or into nothing plus a reason.
 * LoadConfig drives the work: it looks up each key, has SplitStr or ParseInt read the text, and
 * stops at the first setting it cannot use, so a half-filled config does not reach the caller.
 * Tile codes come last and are treated leniently: AppendCodes skips and logs a bad piece instead
 * of failing the load.
 */
#include "hexmap/RandomMapConfig.h"

#include <climits>

namespace GameMain::Runtime {

namespace {

// A fixed set that does not depend on the locale and, unlike std::isspace, is defined for negative
// char values too.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Null means the key is absent, which callers tell apart from an empty text. The pointer leads
// into the table, so it is good only while that entry lives.
const std::string* Find(const RandomMapConfig::Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<int32_t> RandomMapConfig::ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Blank text and a lone sign both end here; otherwise they would read as 0.
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested at each digit, so a long run of digits cannot overflow the 64-bit value. The
        // limit is one above INT32_MAX because "-2147483648" has to get through; the same digits
        // without the minus fail the range check below.
        if (value > static_cast<int64_t>(INT32_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<std::vector<int32_t>> RandomMapConfig::SplitStr(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    // The outer characters are dropped without being looked at: "[4, 7]" leaves "4, 7", which
    // gives 4 and 7.
    std::string_view inner = text.substr(1, text.size() - 2);
    std::vector<int32_t> list;
    while (true) {
        size_t comma = inner.find(',');
        auto value = ParseInt(inner.substr(0, comma));
        // "[]" leaves one empty piece, which is no number, so a list that parses has at least one
        // element. "[1,]" fails the same way.
        if (!value) return std::nullopt;
        list.push_back(*value);
        if (comma == std::string_view::npos) break;
        inner.remove_prefix(comma + 1);
    }
    return list;
}

void RandomMapConfig::AppendCodes(std::string_view text, std::vector<RandomMapDrawCode>& codeList, const RandomMapLog& log) {
    if (text.size() < 2) return;
    std::string_view inner = text.substr(1, text.size() - 2);
    // Here "[]" is valid and means no codes, unlike in SplitStr, and it gives no warning.
    if (Trim(inner).empty()) return;
    while (true) {
        size_t comma = inner.find(',');
        std::string_view piece = Trim(inner.substr(0, comma));
        bool digits = piece.size() >= 9;
        for (size_t i = 0; digits && i < 9; ++i) digits = piece[i] >= '0' && piece[i] <= '9';
        if (!digits) {
            if (log) log(base::LogLevel::Warning, "[SplitStr2] >> skipped tile code '" + std::string(piece) + "'");
        } else {
            auto digit = [&](size_t i) { return static_cast<int32_t>(piece[i] - '0'); };
            int32_t pass = digit(0);
            int32_t layer = digit(1);
            // For "110230045" the digits give pass 1, layer 1, layerIndex 02 = 2, mode 3, modeArg
            // 0 and sprite 045 = 45. Characters after the ninth are ignored.
            int32_t layerIndex = digit(2) * 10 + digit(3);
            RandomMapDrawCodeMode mode{digit(4), digit(5), digit(6) * 100 + digit(7) * 10 + digit(8)};
            RandomMapDrawCode* group = nullptr;
            // The search covers what earlier calls appended, so a code from a second text can join
            // a group begun by the first.
            for (auto& code : codeList) {
                if (code.pass == pass && code.layer == layer && code.layerIndex == layerIndex) {
                    group = &code;
                    break;
                }
            }
            // Growing codeList may move its elements, so group is valid only until the next
            // append; it is looked up anew for each piece.
            if (group == nullptr) group = &codeList.emplace_back(RandomMapDrawCode{pass, layer, layerIndex, {}});
            group->modeList.push_back(mode);
        }
        if (comma == std::string_view::npos) break;
        inner.remove_prefix(comma + 1);
    }
}

std::optional<RandomMapConfig> RandomMapConfig::LoadConfig(const Table& table, const RandomMapLog& log, std::string* error) {
    std::string reason;
    auto fail = [&](std::string text) -> std::optional<RandomMapConfig> {
        reason = "[LoadConfig] >> " + std::move(text);
        if (log) log(base::LogLevel::Error, reason);
        if (error) *error = reason;
        return std::nullopt;
    };
    // A missing key fails just like an unreadable one, and out is then left as it was.
    auto list = [&](std::string_view key, std::vector<int32_t>& out) {
        const std::string* text = Find(table, key);
        auto parsed = text ? SplitStr(*text) : std::nullopt;
        if (!parsed) return false;
        out = std::move(*parsed);
        return true;
    };
    // An absent key counts as 0, but a key that is present and unreadable is an error.
    auto number = [&](std::string_view key, int32_t& out) {
        const std::string* text = Find(table, key);
        if (!text) {
            out = 0;
            return true;
        }
        auto parsed = ParseInt(*text);
        if (!parsed) return false;
        out = *parsed;
        return true;
    };
    // A count range drawn as Range(min, max + 1): both ends must be sane.
    auto range = [&](std::string_view key, int32_t& min, int32_t& max) {
        std::vector<int32_t> pair;
        if (!list(key, pair) || pair.size() < 2) return false;
        min = pair[0];
        max = pair[1];
        // Keeping max below INT32_MAX lets max + 1 be formed without overflow. Elements after the
        // second are ignored.
        return min >= 0 && min <= max && max < INT32_MAX;
    };

    RandomMapConfig config;
    std::vector<int32_t> size;
    if (!list("MapSize", size) || size.size() < 2) return fail("\"MapSize\" is not a list of two numbers");
    config.UNIT_X_NUM = size[0];
    config.UNIT_Z_NUM = size[1];
    if (config.UNIT_X_NUM != 4 || config.UNIT_Z_NUM != 4) return fail("\"MapSize\" must be [4,4]");
    if (!range("evenRandom", config.EVENT_MIN_NUM, config.EVENT_MAX_NUM))
        return fail("\"evenRandom\" is not a range [min,max] with 0 <= min <= max < 2147483647");
    if (!range("jjRandom", config.ELITE_MIN_NUM, config.ELITE_MAX_NUM))
        return fail("\"jjRandom\" is not a range [min,max] with 0 <= min <= max < 2147483647");
    if (!number("treaId", config.BOX_ID)) return fail("\"treaId\" is not a number");
    if (!number("speId", config.SPECIAL_ID)) return fail("\"speId\" is not a number");
    const std::pair<const char*, std::vector<int32_t>*> lists[] = {
        {"Boss", &config.BOSS_RANDOM_LIST},   {"jingying", &config.ELITE_RANDOM_LIST}, {"guai", &config.MONSTER_RANDOM_LIST},
        {"evens", &config.EVENT_RANDOM_LIST}, {"CardsGroup", &config.SHOP_RANDOM_LIST},
    };
    for (const auto& [key, out] : lists) {
        if (!list(key, *out)) return fail("\"" + std::string(key) + "\" is not a list of numbers");
    }
    // Both code texts are optional: an absent key leaves an empty string, from which AppendCodes
    // adds nothing.
    if (const std::string* text = Find(table, "CanmoveId")) config.PASS_CODE = *text;
    if (const std::string* text = Find(table, "NomoveId")) config.BAN_CODE = *text;
    AppendCodes(config.PASS_CODE, config.CodeList, log);
    AppendCodes(config.BAN_CODE, config.CodeList, log);
    return config;
}

}  // namespace GameMain::Runtime
