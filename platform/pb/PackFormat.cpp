/*
 * Writes and reads bare wire values as a format string directs, one letter per operation, with no
 * schema and no implied field tags. Pack takes its arguments from the Lua stack in format order
 * and appends to a string. Unpack does the reverse through a View owned by the caller, whose
 * cursor moves past each value read, so a later call can carry on from there. The hex and range
 * helpers serve the module's text conversions and substring arguments. Bad input raises a Lua
 * error instead of returning a status.
 */
#include "platform/pb/PackFormat.h"

#include <lua.hpp>

#include "platform/pb/WireReader.h"
#include "platform/pb/WireWriter.h"

namespace pb {

namespace {

// Returns the integer as raw 64 bits, which callers narrow or reinterpret for their letter.
// luaL_argerror does not return, so the final return is reached only after a successful read.
uint64_t CheckInteger(lua_State* L, int idx, IntegerRange range = IntegerRange::Bits) {
    uint64_t bits = 0;
    if (!IntegerValue::Read(L, idx, bits, range)) {
        luaL_argerror(L, idx, lua_pushfstring(L, "integer expected, got %s", luaL_typename(L, idx)));
    }
    return bits;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

void PackFormat::Pack(lua_State* L, std::string& out, const char* fmt, int arg) {
    WireWriter w(out);
    for (const char* p = fmt; *p; ++p) {
        char c = *p;
        if (IsSpace(c)) continue;
        size_t len = 0;
        const char* s = nullptr;
        switch (c) {
            case 'v': w.Varint(CheckInteger(L, arg++)); break;
            // These three letters write the same four bytes and differ only in how Unpack shows
            // them.
            case 'd':
            case 'x':
            case 'y': w.Fixed32(static_cast<uint32_t>(CheckInteger(L, arg++))); break;
            case 'q': w.Fixed64(CheckInteger(L, arg++)); break;
            case 'X': w.Fixed64(CheckInteger(L, arg++, IntegerRange::Unsigned64)); break;
            case 'Y': w.Fixed64(CheckInteger(L, arg++, IntegerRange::Signed64)); break;
            // 's' writes a length first and 'c' does not: "abc" becomes 03 61 62 63 with 's' and
            // 61 62 63 with 'c'.
            case 's':
                s = luaL_checklstring(L, arg++, &len);
                w.Bytes(s, len);
                break;
            case 'c':
                s = luaL_checklstring(L, arg++, &len);
                w.Raw(s, len);
                break;
            case 'b':
                // A missing argument raises an error, but an explicit nil passes and is written as
                // 0.
                luaL_checkany(L, arg);
                w.Varint(lua_toboolean(L, arg++) ? 1 : 0);
                break;
            case 'f': w.Fixed32(FloatBits(static_cast<float>(luaL_checknumber(L, arg++)))); break;
            case 'F': w.Fixed64(DoubleBits(luaL_checknumber(L, arg++))); break;
            case 'i':
                // Sign extension makes -1 a ten-byte varint, while 'u' keeps the low 32 bits and
                // needs at most five bytes.
                w.Varint(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(CheckInteger(L, arg++)))));
                break;
            case 'j': w.Varint(ZigZagEncode32(static_cast<int32_t>(CheckInteger(L, arg++)))); break;
            case 'u': w.Varint(static_cast<uint32_t>(CheckInteger(L, arg++))); break;
            case 'I': w.Varint(CheckInteger(L, arg++, IntegerRange::Signed64)); break;
            case 'U': w.Varint(CheckInteger(L, arg++, IntegerRange::Unsigned64)); break;
            case 'J':
                w.Varint(ZigZagEncode64(static_cast<int64_t>(CheckInteger(L, arg++, IntegerRange::Signed64))));
                break;
            default: luaL_error(L, "invalid format letter '%c'", c);
        }
    }
}

// Returns how many values were pushed. '*' and '+' only move the cursor and push nothing.
int PackFormat::Unpack(lua_State* L, Context& ctx, const char* data, View& view, const char* fmt, int arg) {
    const Int64Mode mode = ctx.options.int64;
    int pushed = 0;
    for (const char* p = fmt; *p; ++p) {
        char c = *p;
        if (IsSpace(c)) continue;
        luaL_checkstack(L, 2, "too many results");
        if (c == '@') {
            // Positions shown to scripts are 1-based and relative to the start of the view.
            lua_pushnumber(L, static_cast<double>(view.pos - view.begin + 1));
            ++pushed;
            continue;
        }
        if (c == '*' || c == '+') {
            double n = luaL_checknumber(L, arg++);
            // '*' takes a 1-based position and '+' a distance, which may be negative. With begin
            // at 10, '*' and 3 give 12, which '@' then reports as 3. Working in doubles lets the
            // range be checked before the cast to size_t. Landing exactly on the end is allowed.
            double target = c == '*' ? static_cast<double>(view.begin) + n - 1 : static_cast<double>(view.pos) + n;
            if (target < static_cast<double>(view.begin) || target > static_cast<double>(view.end))
                luaL_error(L, "position %f outside the data", n);
            view.pos = static_cast<size_t>(target);
            continue;
        }
        size_t count = 0;
        // The count is taken before the end-of-data test, so later letters still get their own
        // arguments when this one yields nil.
        if (c == 'c') {
            double n = luaL_checknumber(L, arg++);
            if (n < 0) luaL_error(L, "negative byte count");
            // An oversized count becomes one more than what is left, so ReadRaw fails without a
            // huge double being cast: with 5 bytes left, 100 becomes 6.
            count = n > static_cast<double>(view.end - view.pos) ? view.end - view.pos + 1 : static_cast<size_t>(n);
        }
        if (view.pos >= view.end) {
            lua_pushnil(L);
            ++pushed;
            continue;
        }
        // Each value gets a fresh reader at the cursor. The cursor moves only after success, so
        // the error below reports where the bad value starts.
        WireReader r(data + view.pos, view.end - view.pos);
        uint64_t v = 0;
        uint32_t v32 = 0;
        const char* s = nullptr;
        size_t len = 0;
        bool ok = true;
        switch (c) {
            case 'v':
            case 'b':
            case 'i':
            case 'j':
            case 'u':
            case 'I':
            case 'J':
            case 'U': ok = r.ReadVarint(v); break;
            case 'd':
            case 'f':
            case 'x':
            case 'y': ok = r.ReadFixed32(v32); break;
            case 'q':
            case 'F':
            case 'X':
            case 'Y': ok = r.ReadFixed64(v); break;
            case 's': ok = r.ReadBytes(s, len); break;
            case 'c': ok = r.ReadRaw(count, s), len = count; break;
            default: luaL_error(L, "invalid format letter '%c'", c);
        }
        if (!ok) luaL_error(L, "invalid data for '%c' at position %d", c, static_cast<int>(view.pos - view.begin + 1));
        // Letters that share a wire form part ways here: the bytes FF FF FF FF give 4294967295 for
        // 'd' and -1 for 'y'.
        switch (c) {
            case 'v':
            case 'q':
            case 'I':
            case 'Y': IntegerValue::Push(L, v, true, mode); break;
            case 'U':
            case 'X': IntegerValue::Push(L, v, false, mode); break;
            case 'J': IntegerValue::Push(L, static_cast<uint64_t>(ZigZagDecode64(v)), true, mode); break;
            case 'b': lua_pushboolean(L, v != 0); break;
            // Keeping the low 32 bits turns a sign-extended ten-byte varint back into its negative
            // number.
            case 'i': lua_pushnumber(L, static_cast<int32_t>(static_cast<uint32_t>(v))); break;
            case 'j': lua_pushnumber(L, ZigZagDecode32(static_cast<uint32_t>(v))); break;
            case 'u': lua_pushnumber(L, static_cast<uint32_t>(v)); break;
            case 'd':
            case 'x': lua_pushnumber(L, v32); break;
            case 'y': lua_pushnumber(L, static_cast<int32_t>(v32)); break;
            case 'f': lua_pushnumber(L, FloatFromBits(v32)); break;
            case 'F': lua_pushnumber(L, DoubleFromBits(v)); break;
            // Only 's' and 'c' get here, since unknown letters raised an error in the first
            // switch.
            default: lua_pushlstring(L, s, len); break;
        }
        view.pos += r.Offset();
        ++pushed;
    }
    return pushed;
}

void PackFormat::PushHex(lua_State* L, const char* data, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (size_t i = 0; i < size; ++i) {
        // Without the unsigned cast, a byte of 0x80 or above could be negative and index outside
        // the digits.
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (i) luaL_addchar(&b, ' ');
        luaL_addchar(&b, digits[c >> 4]);
        luaL_addchar(&b, digits[c & 15]);
    }
    luaL_pushresult(&b);
}

void PackFormat::PushFromHex(lua_State* L, const char* text, size_t size) {
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    // Holds the first digit of a pair, or -1 between pairs, as 0 is itself a digit.
    int high = -1;
    for (size_t i = 0; i < size; ++i) {
        // Whitespace is skipped only between pairs: "0A FF" is accepted, but "0 A" raises an error
        // at position 2.
        if (IsSpace(text[i]) && high < 0) continue;
        int v = HexValue(text[i]);
        if (v < 0) luaL_error(L, "invalid hex text at position %d", static_cast<int>(i + 1));
        if (high < 0) {
            high = v;
        } else {
            luaL_addchar(&b, static_cast<char>(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) luaL_error(L, "odd number of hex digits");
    luaL_pushresult(&b);
}

void PackFormat::PushRange(lua_State* L, int i, std::string_view bytes, bool hex) {
    size_t from = 0, to = 0;
    Range(L, i, bytes.size(), from, to);
    if (hex)
        PushHex(L, bytes.data() + from, to - from);
    else
        lua_pushlstring(L, bytes.data() + from, to - from);
}

// Turns 1-based inclusive bounds into a half-open, 0-based range. For length 5, 2 and -2 become 2
// and 4, giving from 1 and to 4, which is three bytes. Omitted bounds select everything.
void PackFormat::Range(lua_State* L, int i, size_t len, size_t& from, size_t& to) {
    double n = static_cast<double>(len);
    double a = luaL_optnumber(L, i, 1);
    double z = luaL_optnumber(L, i + 1, -1);
    if (a < 0) a = n + a + 1;
    if (z < 0) z = n + z + 1;
    if (a < 1) a = 1;
    if (z > n) z = n;
    // A start past the end selects nothing. Otherwise to - from would wrap around in the callers.
    if (a > z) {
        from = to = 0;
        return;
    }
    from = static_cast<size_t>(a) - 1;
    to = static_cast<size_t>(z);
}

}  // namespace pb
