#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pb/Context.h"

struct lua_State;

namespace pb {

// A window [begin, end) of some bytes with a read cursor, positions absolute.
struct View {
    size_t begin = 0;
    size_t end = 0;
    size_t pos = 0;
};

// The raw wire format letters of pack and unpack, and the hex helpers.
class PackFormat {
public:
    // Appends the arguments from stack index `arg` on as `fmt` says; raises a script error on
    // a bad letter or argument (the output then holds what was written before it).
    static void Pack(lua_State* L, std::string& out, const char* fmt, int arg);
    // Reads values from `view` of `data` and pushes them (nil past the end); extra arguments of
    // 'c', '*' and '+' come from index `arg` on. Raises a script error on malformed data.
    static int Unpack(lua_State* L, Context& ctx, const char* data, View& view, const char* fmt, int arg);

    static void PushHex(lua_State* L, const char* data, size_t size);
    // Pushes the bytes of hex text (whitespace between digits allowed); raises on bad text.
    static void PushFromHex(lua_State* L, const char* text, size_t size);
    // Resolves optional 1-based i, j (negative counts from the end) against a length.
    static void Range(lua_State* L, int i, size_t len, size_t& from, size_t& to);
    // The result and tohex of buffers and slices: pushes the part of `bytes` that the
    // optional i, j at stack index `i` select, as it is or as hex.
    static void PushRange(lua_State* L, int i, std::string_view bytes, bool hex);
};

}  // namespace pb
