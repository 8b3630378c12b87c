/*
 * Turns a Lua number or integer text into a 64-bit pattern, and pushes such a pattern back as
 * text. Read converts numbers itself and hands strings to ParseText; both write the caller's bits
 * only on success. The text pushed is in a form that Read accepts, so a value survives the round
 * trip exactly, which a number above 2^53 may not.
 */
#include "platform/pb/IntegerValue.h"

#include <cmath>
#include <cstdio>

#include <lua.hpp>

namespace pb {

namespace {

bool ParseText(const char* s, size_t len, uint64_t& bits, IntegerRange range) {
    size_t i = 0;
    bool negative = false;
    if (i < len && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    bool hex = i < len && s[i] == '#';
    if (hex) ++i;
    if (i == len) return false;
    uint64_t v = 0;
    unsigned base = hex ? 16 : 10;
    for (; i < len; ++i) {
        char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        // Tests v * base + d for overflow before computing it. In decimal, v = 1844674407370955161
        // passes with d = 5, giving 2^64 - 1, and fails with d = 6.
        if (v > (UINT64_MAX - d) / base) return false;
        v = v * base + d;
    }
    // Hex text skips both range tests because it spells out a bit pattern: '#ffffffffffffffff'
    // reads as -1 for a signed kind.
    if (!hex && range == IntegerRange::Signed64 && v > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX})) return false;
    if (!hex && range == IntegerRange::Unsigned64 && negative && v != 0) return false;
    bits = negative ? ~v + 1 : v;
    return true;
}

}  // namespace

bool IntegerValue::Read(lua_State* L, int idx, uint64_t& bits, IntegerRange range) {
    int kind = lua_type(L, idx);
    if (kind == LUA_TNUMBER) {
        double d = std::trunc(lua_tonumber(L, idx));
        // The bounds come first because converting a double outside them to int64_t is undefined.
        // NaN fails this test and the next one, so it is refused.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
            bits = static_cast<uint64_t>(static_cast<int64_t>(d));
            return true;
        }
        // 2^64 itself is what the largest unsigned values become as numbers, and 2^63 what the
        // largest signed ones become; both stay writable as those largest values.
        if (d >= 0 && d <= 18446744073709551616.0) {
            if (range == IntegerRange::Signed64) bits = INT64_MAX;
            else bits = d < 18446744073709551616.0 ? static_cast<uint64_t>(d) : UINT64_MAX;
            return true;
        }
        return false;
    }
    if (kind == LUA_TSTRING) {
        size_t len = 0;
        const char* s = lua_tolstring(L, idx, &len);
        return ParseText(s, len, bits, range);
    }
    return false;
}

void IntegerValue::PushText(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode) {
    char buf[32];
    int n;
    if (mode == Int64Mode::HexString) n = std::snprintf(buf, sizeof buf, "#%llx", static_cast<unsigned long long>(bits));
    else if (isSigned) n = std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(bits));
    else n = std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(bits));
    lua_pushlstring(L, buf, static_cast<size_t>(n));
}

}  // namespace pb
