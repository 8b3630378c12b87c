#include "tests/platform/pb/PbFixture.h"

namespace {

class PbCodecTest : public PbFixture {
protected:
    void SetUp() override {
        PbFixture::SetUp();
        ASSERT_EQ(Run(R"lua(
          loadgen("all.desc")
          dofile(SRC .. "/samples.lua")
        )lua"),
                  "");
    }
};

TEST_F(PbCodecTest, Proto3MessageWithEveryKindOfFieldRoundTrips) {
    EXPECT_EQ(Run(R"lua(
      local data = pb.encode("t3.All", FULL)
      check_same(pb.decode(".t3.All", data), FULL)
      local into = { keep = 1 }
      assert(pb.decode("t3.All", data, into) == into and into.keep == 1 and into.f_int32 == -123456)
    )lua"),
              "");
}

TEST_F(PbCodecTest, Proto3AbsentFieldsDecodeAsZeroValuesWithoutPresenceOnes) {
    EXPECT_EQ(Run(R"lua(
      local t = pb.decode("t3.All", "")
      assert(t.f_int32 == 0 and t.f_int64 == 0 and t.f_double == 0 and t.f_string == "" and t.f_bytes == "")
      assert(t.f_bool == false and t.f_color == "RED")
      assert(t.f_inner == nil and t.r_int32 == nil and t.m_counts == nil)
      assert(t.c_code == nil and t.c_text == nil and t.o_maybe == nil)
      local n = pb.decode("t3.All", pb.encode("t3.All", { f_inner = {} })).f_inner
      assert(n.id == 0 and n.tag == "")

      pb.option("decode_default_array")
      t = pb.decode("t3.All", "")
      assert(next(t.r_int32) == nil and next(t.m_counts) == nil)
      pb.option("no_decode_default_array")
      pb.option("no_default_values")
      assert(next(pb.decode("t3.All", "")) == nil)
    )lua"),
              "");
}

TEST_F(PbCodecTest, Proto2AbsentFieldsFollowTheDefaultValueOption) {
    EXPECT_EQ(Run(R"lua(
      local data = pb.encode("t2.Old", { f_required = 1 })
      check_same(pb.decode("t2.Old", data), { f_required = 1 })

      pb.option("use_default_values")
      local t = pb.decode("t2.Old", data)
      assert(t.f_double == 1.5 and t.f_float == -2.5 and t.f_int32 == -42 and t.f_int64 == 9000000000)
      assert(t.f_uint32 == 7 and t.f_uint64 == 0 and t.f_bool == true and t.f_string == "hi")
      assert(t.f_bytes == "a\1b" and t.f_mood == "ANGRY" and t.f_sub == nil and t.p_a == nil)

      pb.option("use_default_metatable")
      t = pb.decode("t2.Old", data)
      assert(rawget(t, "f_int32") == nil and t.f_int32 == -42 and t.f_required == 1)
      assert(pb.encode("t2.Old", t) == data, "defaults seen through the metatable are not encoded")

      local d = pb.defaults("t2.Old")
      assert(d.f_string == "hi" and d.f_required == 0)
      pb.defaults("t2.Old", { f_int32 = 5 })
      pb.option("use_default_values")
      t = pb.decode("t2.Old", data)
      assert(t.f_int32 == 5 and t.f_string == nil)
      pb.defaults("t2.Old", nil)
      assert(pb.decode("t2.Old", data).f_int32 == -42)
    )lua"),
              "");
}

TEST_F(PbCodecTest, EncodingWritesProto3ZerosOnlyWhenAskedAndPresenceFieldsAlways) {
    EXPECT_EQ(Run(R"lua(
      assert(pb.encode("t3.Inner", { id = 0, tag = "" }) == "")
      assert(pb.encode("t3.All", { o_maybe = 0 }) == "\216\2\0")
      assert(pb.encode("t3.All", { c_code = 0 }) == "\208\2\0")
      assert(pb.encode("t2.Old", { f_int32 = 0 }) == "\24\0")
      assert(pb.encode("t3.Inner", { id = 1, unknown_key = {}, [3] = "x" }) == "\8\1")
      pb.option("encode_default_values")
      assert(pb.encode("t3.Inner", { id = 0, tag = "" }) == "\8\0\18\0")
    )lua"),
              "");
}

TEST_F(PbCodecTest, RepeatedScalarsReadBothPackedAndUnpacked) {
    EXPECT_EQ(Run(R"lua(
      assert(pb.encode("t3.All", { r_int32 = { 1, 2 } }) == "\162\1\2\1\2", "proto3 writes packed")
      assert(pb.encode("t3.All", { r_unpacked = { 1, 2 } }) == "\224\2\1\224\2\2")
      assert(pb.encode("t2.Old", { r_plain = { 1, 2 } }) == "\160\1\1\160\1\2")
      assert(pb.encode("t2.Old", { r_packed = { 1, 2 } }) == "\170\1\2\1\2")
      local mixed = pb.pack("vv", 20 * 8, 7) .. pb.pack("vs", 20 * 8 + 2, pb.pack("vv", 8, 9)) .. pb.pack("vv", 20 * 8, 10)
      check_same(pb.decode("t3.All", mixed).r_int32, { 7, 8, 9, 10 })
      check_same(pb.decode("t3.All", pb.pack("vs", 44 * 8 + 2, "\3\4")).r_unpacked, { 3, 4 })
    )lua"),
              "");
}

TEST_F(PbCodecTest, EnumOptionSwitchesNamesAndNumbers) {
    EXPECT_EQ(Run(R"lua(
      assert(pb.encode("t3.All", { f_color = "GREEN" }) == pb.encode("t3.All", { f_color = 1 }))
      assert(pb.decode("t3.All", pb.encode("t3.All", { f_color = 7 })).f_color == 7, "unknown numbers stay numbers")
      assert(pb.decode("t3.All", pb.encode("t3.All", { f_color = "NEG" })).f_color == "NEG")
      pb.option("enum_as_value")
      local t = pb.decode("t3.All", pb.encode("t3.All", { f_color = "BLUE", r_color = { "NEG" } }))
      assert(t.f_color == 2 and t.r_color[1] == -3)
      pb.option("enum_as_name")
      assert(pb.decode("t3.All", "").f_color == "RED")
    )lua"),
              "");
}

TEST_F(PbCodecTest, Int64OptionGivesNumbersDecimalOrHexText) {
    EXPECT_EQ(Run(R"lua(
      local big = { f_int64 = "-9223372036854775808", f_uint64 = "18446744073709551615", f_sint64 = "-3",
                    f_fixed64 = "#ffffffffffffffff", f_sfixed64 = "123" }
      local data = pb.encode("t3.All", big)
      pb.option("int64_as_string")
      local t = pb.decode("t3.All", data)
      assert(t.f_int64 == "-9223372036854775808" and t.f_uint64 == "18446744073709551615")
      assert(t.f_sint64 == "-3" and t.f_fixed64 == "18446744073709551615" and t.f_sfixed64 == "123")
      assert(pb.decode("t3.All", "").f_int64 == "0")
      pb.option("int64_as_hexstring")
      t = pb.decode("t3.All", data)
      assert(t.f_int64 == "#8000000000000000" and t.f_sint64 == "#fffffffffffffffd", t.f_sint64)
      assert(pb.encode("t3.All", t) == data)
      pb.option("int64_as_number")
      t = pb.decode("t3.All", data)
      assert(t.f_sint64 == -3 and t.f_uint64 == 2 ^ 64)
      assert(pb.decode("t3.All", pb.encode("t3.All", t)).f_uint64 == 2 ^ 64, "a rounded maximum is written back")
    )lua"),
              "");
}

TEST_F(PbCodecTest, SixtyFourBitValuesStayInTheirKindsRange) {
    EXPECT_EQ(Run(R"lua(
      pb.option("int64_as_string")
      local function back(field, value)
        local ok, data = pcall(pb.encode, "t3.All", { [field] = value })
        if not ok then return "refused" end
        return pb.decode("t3.All", data)[field]
      end
      local max, min = "9223372036854775807", "-9223372036854775808"
      local cases = {
        { "f_int64", 2 ^ 63, max }, { "f_sint64", 2 ^ 63, max }, { "f_sfixed64", 2 ^ 63, max },
        { "f_int64", 2 ^ 64, max }, { "f_int64", -2 ^ 63, min }, { "f_int64", 2 ^ 65, "refused" },
        { "f_uint64", 2 ^ 64, "18446744073709551615" }, { "f_fixed64", 2 ^ 63, "9223372036854775808" },
        { "f_int64", max, max }, { "f_int64", min, min }, { "f_sint64", min, min },
        { "f_int64", "9223372036854775808", "refused" }, { "f_sfixed64", "-9223372036854775809", "refused" },
        { "f_sint64", "99999999999999999999", "refused" }, { "f_uint64", "18446744073709551616", "refused" },
        { "f_fixed64", "-1", "refused" }, { "f_uint64", "-0", "0" }, { "f_int64", "#ffffffffffffffff", "-1" },
      }
      for _, c in ipairs(cases) do
        local got = back(c[1], c[2])
        assert(got == c[3], c[1] .. " " .. tostring(c[2]) .. ": " .. tostring(got))
      end
      pb.option("int64_as_number")
      local t = pb.decode("t3.All", pb.encode("t3.All", { f_int64 = max }))
      assert(t.f_int64 == 2 ^ 63)
      pb.option("int64_as_string")
      assert(pb.decode("t3.All", pb.encode("t3.All", t)).f_int64 == max, "a decoded maximum is written back")
      assert(pb.unpack(pb.pack("I", 2 ^ 63), "I") == max and not pcall(pb.pack, "I", "9223372036854775808"))
    )lua"),
              "");
}

TEST_F(PbCodecTest, OneofKeepsTheLastMemberSet) {
    EXPECT_EQ(Run(R"lua(
      local text = pb.encode("t3.All", { c_text = "t" })
      local code = pb.encode("t3.All", { c_code = 3 })
      local t = pb.decode("t3.All", text .. code)
      assert(t.c_code == 3 and t.c_text == nil)
      t = pb.decode("t3.All", code .. text)
      assert(t.c_text == "t" and t.c_code == nil)
      local into = { c_item = { id = 1 } }
      pb.decode("t3.All", code, into)
      assert(into.c_item == nil and into.c_code == 3)
    )lua"),
              "");
}

TEST_F(PbCodecTest, MapEntriesWithMissingKeyOrValueGetZeroValues) {
    EXPECT_EQ(Run(R"lua(
      local entry = function(num, body) return pb.pack("vs", num * 8 + 2, body) end
      local t = pb.decode("t3.All", entry(30, pb.pack("vs", 10, "k")) .. entry(31, pb.pack("vv", 8, 4))
                                   .. entry(32, "") .. entry(33, pb.pack("vv", 8, 1)))
      assert(t.m_counts.k == 0 and t.m_inner[4].id == 0 and t.m_inner[4].tag == "")
      assert(t.m_names[0] == "" and t.m_flags[true] == "RED")
    )lua"),
              "");
}

TEST_F(PbCodecTest, UnknownFieldsOfEveryWireTypeAreSkipped) {
    EXPECT_EQ(Run(R"lua(
      local unknown = pb.pack("vv", 100 * 8, 5) .. pb.pack("vq", 101 * 8 + 1, 1) .. pb.pack("vs", 102 * 8 + 2, "xyz")
                      .. pb.pack("vd", 103 * 8 + 5, 1) .. pb.pack("vvvv", 104 * 8 + 3, 8, 1, 104 * 8 + 4)
      local t = pb.decode("t3.Inner", unknown .. pb.encode("t3.Inner", { id = 6 }) .. unknown)
      check_same(t, { id = 6, tag = "" })
      -- A known field with a wire type it cannot have is skipped too.
      assert(pb.decode("t3.Inner", pb.pack("vs", 1 * 8 + 2, "ab")).id == 0)
    )lua"),
              "");
}

TEST_F(PbCodecTest, ValuesOfTheWrongKindRaiseErrorsNamingTheField) {
    EXPECT_EQ(Run(R"lua(
      local cases = {
        { { f_int32 = "x" }, "f_int32" }, { { f_int32 = {} }, "f_int32" }, { { f_string = 1 }, "f_string" },
        { { f_bool = 1 }, "f_bool" }, { { f_double = "1" }, "f_double" }, { { f_inner = 5 }, "f_inner" },
        { { f_inner = { id = "no" } }, "id" }, { { r_int32 = 5 }, "r_int32" }, { { r_int32 = { "a" } }, "r_int32" },
        { { r_inner = { 1 } }, "r_inner" }, { { f_color = "PURPLE" }, "f_color" }, { { f_color = true }, "f_color" },
        { { m_counts = { a = "b" } }, "value" }, { { m_inner = { x = {} } }, "key" }, { { f_uint64 = 2 ^ 70 }, "f_uint64" },
      }
      for _, c in ipairs(cases) do
        local ok, err = pcall(pb.encode, "t3.All", c[1])
        assert(not ok and err:find(c[2], 1, true), c[2] .. ": " .. tostring(err))
      end
      local b = buffer.new("keep")
      assert(not pcall(pb.encode, "t3.All", { f_int32 = 1, f_string = 2 }, b))
      assert(tostring(b) == "keep", "a failed encode leaves the buffer as it was")
      local ok, err = pcall(pb.encode, "t3.Nope", {})
      assert(not ok and err:find("t3.Nope"))
      ok, err = pcall(pb.decode, "t3.Nope", "")
      assert(not ok and err:find("t3.Nope"))
      assert(not pcall(pb.encode, "t3.All", "not a table"))
    )lua"),
              "");
}

TEST_F(PbCodecTest, MalformedDataRaisesErrorsWithoutReadingPastIt) {
    EXPECT_EQ(Run(R"lua(
      local bad = {
        truncated_varint = "\24\255", truncated_tag = "\255", zero_field_number = "\0\1",
        length_past_end = "\114\5ab", stray_end_group = "\12", unterminated_group = "\11\8\1",
        truncated_fixed64 = "\9\1\2\3", truncated_fixed32 = "\21\1", truncated_packed = "\162\1\3\1\2",
        bad_packed_varint = "\162\1\1\255", truncated_nested = "\138\1\4\8", bad_nested = "\138\1\1\255",
        bad_map_entry = "\242\1\2\8\255", wire_type_seven = "\15",
      }
      for what, data in pairs(bad) do
        local ok, err = pcall(pb.decode, "t3.All", data)
        assert(not ok and type(err) == "string" and err:find("t3"), what)
      end
      local full = pb.encode("t3.All", FULL)
      for i = 0, #full - 1 do pcall(pb.decode, "t3.All", full:sub(1, i)) end
    )lua"),
              "");
}

TEST_F(PbCodecTest, NestingDeeperThanTheLimitIsRefused) {
    EXPECT_EQ(Run(R"lua(
      local function nested(depth)
        local data = pb.encode("t3.Node", { value = 1 })
        for _ = 1, depth do data = pb.pack("vs", 10, data) end
        return data
      end
      local t = pb.decode("t3.Node", nested(50))
      for _ = 1, 50 do t = t.child end
      assert(t.value == 1)
      local ok, err = pcall(pb.decode, "t3.Node", nested(200))
      assert(not ok and err:find("deep"), err)
      local loop = { value = 1 }
      loop.child = loop
      ok, err = pcall(pb.encode, "t3.Node", loop)
      assert(not ok and err:find("deep"), err)
    )lua"),
              "");
}

}  // namespace
