#pragma once
#include <cstdint>

#include <lua.hpp>

namespace pb {

enum class Int64Mode { Number, String, HexString };

// What a value is read for: any 64-bit pattern (the 32-bit kinds keep the low bits), or the
// range of a signed or unsigned 64-bit kind.
enum class IntegerRange { Bits, Signed64, Unsigned64 };

// 64-bit integers between Lua and wire form: Lua numbers, decimal strings, or '#' and hex digits.
class IntegerValue {
public:
    // Reads a number (truncated toward zero) or integer text; false when neither or out of range.
    // Numbers past a 64-bit kind's largest value (up to 2^64) become that value; decimal text
    // outside the kind's range is refused.
    static bool Read(lua_State* L, int idx, uint64_t& bits, IntegerRange range = IntegerRange::Bits);
    // Inline for numbers, the usual mode: decoding pushes one per 64-bit value.
    static void Push(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode) {
        if (mode != Int64Mode::Number) return PushText(L, bits, isSigned, mode);
        lua_pushnumber(L, isSigned ? static_cast<double>(static_cast<int64_t>(bits)) : static_cast<double>(bits));
    }

private:
    static void PushText(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode);
};

}  // namespace pb
