/*
 * Exercises the byte-level tools beneath the schema codec: packing and unpacking by format
 * letters, growing buffers, nested slices, integer conversions and file access. Expected values
 * are mostly spelled out as bytes, so a wrong wire form shows up even if reading undoes it. The
 * last test leaves out the fixture, because it checks the module openers without package.preload.
 */
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include <lua.hpp>

#include "platform/pb/PbModules.h"
#include "tests/platform/pb/PbFixture.h"

namespace {

using PbWireTest = PbFixture;

// 300 is written low seven bits first: 44 with the continuation bit is AC, then 2. Letter i
// extends -1 to 64 bits and so needs ten bytes, while j and J use zigzag, where -1 becomes 1 and
// -2 becomes 3. Letter c writes raw bytes without a length, so reading it takes a count. fromhex
// ignores white space and case but raises on a non-hex digit or an odd number of digits.
TEST_F(PbWireTest, PackLettersWriteWireFormsThatUnpackReadsBack) {
    EXPECT_EQ(Run(R"lua(
      local cases = {
        { "v", 300, "AC 02" }, { "d", 1, "01 00 00 00" }, { "q", 2, "02 00 00 00 00 00 00 00" },
        { "s", "ab", "02 61 62" }, { "b", true, "01" }, { "f", 1.5, "00 00 C0 3F" },
        { "F", -2, "00 00 00 00 00 00 00 C0" }, { "i", -1, "FF FF FF FF FF FF FF FF FF 01" },
        { "j", -1, "01" }, { "u", 4294967295, "FF FF FF FF 0F" }, { "x", 4294967295, "FF FF FF FF" },
        { "y", -2, "FE FF FF FF" }, { "I", -2, "FE FF FF FF FF FF FF FF FF 01" }, { "J", -2, "03" },
        { "U", 2 ^ 40, "80 80 80 80 80 20" }, { "X", 5, "05 00 00 00 00 00 00 00" },
        { "Y", -1, "FF FF FF FF FF FF FF FF" },
      }
      for _, c in ipairs(cases) do
        local data = pb.pack(c[1], c[2])
        assert(pb.tohex(data) == c[3], c[1] .. " packs " .. pb.tohex(data))
        assert(pb.unpack(data, c[1]) == c[2], c[1] .. " unpacks " .. tostring(pb.unpack(data, c[1])))
      end
      assert(pb.pack("c", "raw") == "raw" and pb.unpack("rawx", "c", 3) == "raw")
      assert(pb.fromhex("0a 01\n FF") == "\10\1\255")
      assert(not pcall(pb.fromhex, "0g") and not pcall(pb.fromhex, "abc"))
      assert(not pcall(pb.pack, "v", "x") and not pcall(pb.pack, "z", 1))
    )lua"),
              "");
}

// The data is 01 02 03 61 62 63. "@" returns the current 1-based position, "*" jumps to an
// absolute position and "+" moves relative to the current one, so "+s" with 2 starts at byte 3 and
// reads "abc". Position 7, just past the end, is allowed and reads nil; 9 raises. A value that
// begins but is cut short raises too, instead of giving nil.
TEST_F(PbWireTest, UnpackCursorLettersAndEndOfData) {
    EXPECT_EQ(Run(R"lua(
      local data = pb.pack("vvs", 1, 2, "abc")
      local a, pos, b = pb.unpack(data, "v@v")
      assert(a == 1 and pos == 2 and b == 2)
      assert(pb.unpack(data, "*v", 2) == 2)
      assert(pb.unpack(data, "+s", 2) == "abc")
      local x, y, z = pb.unpack(data, "*vv", #data + 1)
      assert(x == nil and y == nil and z == nil, "values past the end are nil")
      assert(select("#", pb.unpack(data, "*vv", #data + 1)) == 2)
      assert(not pcall(pb.unpack, data, "*v", 9))
      assert(not pcall(pb.unpack, data, "+v", -1))
      assert(not pcall(pb.unpack, "\255", "v"), "a truncated value is an error")
      assert(not pcall(pb.unpack, "ab", "c", 3))
    )lua"),
              "");
}

// Ranges are 1-based, inclusive and may count from the end: of the six bytes, result(-2) returns
// the last two. pack returns the buffer for chaining. pb.encode appends to a buffer given as third
// argument, so "z" stays in front of the encoded bytes 8 and 1.
TEST_F(PbWireTest, BufferCollectsPackedAndEncodedBytes) {
    EXPECT_EQ(Run(R"lua(
      local b = buffer.new("ab", buffer.new("c"))
      assert(#b == 3 and tostring(b) == "abc")
      assert(b:pack("v", 1):pack("s", "x") == b)
      assert(b:result() == "abc\1\1x" and b:result(2, 3) == "bc" and b:result(-2) == "\1x")
      assert(b:tohex(-3) == "01 01 78" and pb.result(b) == "abc\1\1x")
      b:reset("z")
      assert(tostring(b) == "z")
      loadgen("all.desc")
      assert(pb.encode("t3.Inner", { id = 1 }, b) == b and tostring(b) == "z\8\1")
      b:delete()
      assert(#b == 0)
      local c = buffer("direct")
      assert(tostring(c) == "direct")
    )lua"),
              "");
}

// The data is 0A 02 08 2A 63. enter() without arguments reads the length 2 at the cursor and
// narrows the view to 08 2A; leave() returns to the outer view behind that value, so 99 comes
// next. enter(2, 3) counts from the start of the view, not from the cursor, and selects 02 08.
// Leaving more levels than were entered stops at level 1, and nesting is capped at 64.
TEST_F(PbWireTest, SliceEntersNestedValuesAndLeavesThem) {
    EXPECT_EQ(Run(R"lua(
      local inner = pb.pack("vv", 8, 42)
      local data = pb.pack("vsv", 10, inner, 99)
      local s = slice.new(data)
      assert(#s == #data and s:level() == 1)
      assert(s:unpack("v") == 10)
      assert(s:enter() == s and s:level() == 2 and #s == #inner)
      assert(s:tohex() == "08 2A" and s:result() == inner)
      local tag, value, past = s:unpack("vvv")
      assert(tag == 8 and value == 42 and past == nil)
      assert(pb.decode ~= nil)
      local _, level = s:leave()
      assert(level == 1 and s:unpack("v") == 99)
      s:enter(2, 3)
      assert(s:result() == pb.pack("v", #inner) .. "\8")
      s:leave(5)
      assert(s:level() == 1)
      s:reset("\5")
      assert(s:unpack("v") == 5)
      assert(not pcall(s.enter, s), "nothing length-delimited at the end")
      s:reset(data, 2)
      assert(#s == #data - 1)
      s:delete()
      assert(#s == 0 and s:unpack("v") == nil)
      local t = slice("\1")
      assert(t:unpack("v") == 1)
      for _ = 1, 100 do pcall(t.enter, t, 1) end
      assert(t:level() <= 64)
    )lua"),
              "");
}

// Decoding from a slice covers just the entered view, not the key and length before it. It does
// not use the view up either: pb.result still returns the whole message.
TEST_F(PbWireTest, DecodeReadsFromBufferAndSliceToo) {
    EXPECT_EQ(Run(R"lua(
      loadgen("all.desc")
      local msg = pb.encode("t3.Inner", { id = 3, tag = "t" })
      assert(pb.decode("t3.Inner", buffer.new(msg)).id == 3)
      local s = slice.new(pb.pack("vs", 10, msg))
      s:unpack("v")
      s:enter()
      assert(pb.decode("t3.Inner", s).tag == "t")
      assert(pb.result(s) == msg)
    )lua"),
              "");
}

// Wire forms are plain Lua numbers here. Zigzag turns -3 into 5, float and double give their bit
// patterns, and 2 as a double is 2^62, a power of two that a Lua number holds exactly.
TEST_F(PbWireTest, ConvRoundTripsWireIntegerForms) {
    EXPECT_EQ(Run(R"lua(
      local cases = {
        { "int32", -1, 4294967295 }, { "uint32", 7, 7 }, { "sint32", -1, 1 }, { "sint32", 1, 2 },
        { "sint64", -3, 5 }, { "float", 1.5, 0x3FC00000 }, { "double", 2, 2 ^ 62 },
      }
      for _, c in ipairs(cases) do
        local wire = conv["encode_" .. c[1]](c[2])
        assert(wire == c[3], c[1] .. " gives " .. tostring(wire))
        assert(conv["decode_" .. c[1]](wire) == c[2], c[1])
      end
      assert(not pcall(conv.encode_int32, {}))
    )lua"),
              "");
}

TEST_F(PbWireTest, IoDumpsAndReadsFiles) {
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pb_io_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "out.bin").string();
    // The raw string opens with the quote that closes the path. In the last assert out.bin is a
    // file, so nothing can be created beneath it and dump returns nil.
    EXPECT_EQ(Run("local path = '" + file + R"lua('
      assert(pbio.dump(path, "a\0", "b"))
      assert(pbio.read(path) == "a\0b")
      local none, err = pbio.read(path .. ".missing")
      assert(none == nil and err:find("missing"))
      assert(pbio.dump(path .. "/no/dir", "x") == nil)
    )lua"),
              "");
    std::filesystem::remove_all(dir);
}

TEST(PbOpeners, EachOpenerLeavesItsModuleInTheLoadedTable) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    const struct {
        const char* name;
        lua_CFunction open;
    } modules[] = {{"pb", luaopen_pb},
                   {"pb.io", luaopen_pb_io},
                   {"pb.conv", luaopen_pb_conv},
                   {"pb.buffer", luaopen_pb_buffer},
                   {"pb.slice", luaopen_pb_slice}};
    for (const auto& m : modules) {
        // Called as a plain C++ function, so the module it pushes stays on this stack. Nothing is
        // preloaded, so require can return the same table only if the opener stored it in
        // package.loaded.
        m.open(L);
        lua_getglobal(L, "require");
        lua_pushstring(L, m.name);
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0) << m.name;
        EXPECT_TRUE(lua_rawequal(L, -1, -2)) << m.name;
        lua_settop(L, 0);
    }
    lua_close(L);
}

}  // namespace
