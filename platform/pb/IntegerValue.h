#pragma once
#include <cstdint>

struct lua_State;

namespace pb {

enum class Int64Mode { Number, String, HexString };

// 64-bit integers between Lua and wire form: Lua numbers, decimal strings, or '#' and hex digits.
class IntegerValue {
public:
    // Reads a number (truncated toward zero) or integer text; false when neither or out of range.
    static bool Read(lua_State* L, int idx, uint64_t& bits);
    static void Push(lua_State* L, uint64_t bits, bool isSigned, Int64Mode mode);
};

}  // namespace pb
