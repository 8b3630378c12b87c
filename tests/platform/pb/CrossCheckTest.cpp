#include <string>

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <lua.hpp>

#include "all2.pb.h"
#include "all3.pb.h"
#include "tests/platform/pb/PbFixture.h"

namespace {

// The text form of FULL, FULL2 and EXTREMES in samples.lua.
const char* kFull = R"(
  f_double: -2.25 f_float: 1.5 f_int32: -123456 f_int64: -9007199254740991 f_uint32: 4294967295
  f_uint64: 9007199254740991 f_sint32: -2147483648 f_sint64: -1234567890123 f_fixed32: 3000000000
  f_fixed64: 4503599627370496 f_sfixed32: -5 f_sfixed64: -1099511627776 f_bool: true
  f_string: "h\000llo" f_bytes: "\377\000\001" f_color: BLUE f_inner { id: 1 tag: "one" }
  f_stamp { seconds: 100 nanos: 5 }
  r_int32: [1, -2, 300] r_double: [0.5, -1] r_sint64: [-1, 1] r_color: [GREEN, NEG, RED]
  r_string: ["a", "", "c"] r_inner { id: 2 } r_inner { tag: "z" } r_fixed32: 7 r_bool: [true, false]
  m_counts { key: "a" value: 1 } m_counts { key: "b" value: 0 }
  m_inner { key: 5 value { id: 5 tag: "five" } } m_names { key: -7 value: "minus seven" }
  m_flags { key: true value: BLUE } m_flags { key: false value: RED }
  c_code: 9 o_maybe: 0 r_unpacked: [4, 5]
)";

const char* kFull2 = R"(
  f_double: 3 f_float: 0.25 f_int32: -1 f_int64: -2 f_uint32: 3 f_uint64: 4 f_sint32: -5 f_sint64: -6
  f_fixed32: 7 f_fixed64: 8 f_sfixed32: -9 f_sfixed64: -10 f_bool: false f_string: "" f_bytes: ""
  f_mood: CALM f_required: 0 f_sub { n: 1 } r_plain: [1, 2] r_packed: [3, -4] r_sub { n: 5 } r_sub { }
  p_b: "b"
)";

const char* kExtremes = R"(
  f_int64: -9223372036854775808 f_uint64: 18446744073709551615 f_sint64: -9223372036854775808
  f_fixed64: 18446744073709551615 f_sfixed64: 9223372036854775807 f_int32: -2147483648
  f_sint32: 2147483647 f_uint32: 4294967295 f_sfixed32: -2147483648
  r_sint64: [9223372036854775807, -1] m_names { key: -9223372036854775808 value: "min" }
)";

class PbCrossCheckTest : public PbFixture {
protected:
    void SetUp() override {
        PbFixture::SetUp();
        ASSERT_EQ(Run(R"lua(loadgen("all.desc") dofile(SRC .. "/samples.lua"))lua"), "");
    }

    // Our encoding of a Lua value, parsed by the reference, must equal the reference's text form.
    void ExpectReferenceReads(google::protobuf::Message& parsed, const char* luaValue, const char* text) {
        std::string wire = Eval(std::string("return pb.encode('.") + parsed.GetDescriptor()->full_name() + "', " +
                                luaValue + ")");
        ASSERT_TRUE(parsed.ParseFromString(wire)) << wire;
        std::unique_ptr<google::protobuf::Message> expected(parsed.New());
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, expected.get()));
        google::protobuf::util::MessageDifferencer diff;
        std::string report;
        diff.ReportDifferencesToString(&report);
        EXPECT_TRUE(diff.Compare(*expected, parsed)) << report;
    }

    // The reference's encoding of the text form, decoded by us, must equal the Lua value.
    void ExpectWeRead(google::protobuf::Message& msg, const char* luaValue, const char* text) {
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &msg));
        std::string wire = msg.SerializeAsString();
        lua_pushlstring(L, wire.data(), wire.size());
        lua_setglobal(L, "WIRE");
        EXPECT_EQ(Run(std::string("check_same(pb.decode('.") + msg.GetDescriptor()->full_name() + "', WIRE), " +
                      luaValue + ")"),
                  "");
    }
};

TEST_F(PbCrossCheckTest, Proto3EncodedByUsIsReadByTheReference) {
    t3::All parsed;
    ExpectReferenceReads(parsed, "FULL", kFull);
}

TEST_F(PbCrossCheckTest, Proto3EncodedByTheReferenceIsReadByUs) {
    t3::All msg;
    ExpectWeRead(msg, "FULL", kFull);
}

TEST_F(PbCrossCheckTest, Proto2BothWays) {
    t2::Old parsed;
    ExpectReferenceReads(parsed, "FULL2", kFull2);
    t2::Old msg;
    ExpectWeRead(msg, "FULL2", kFull2);
}

TEST_F(PbCrossCheckTest, SixtyFourBitExtremesAsStringsBothWays) {
    ASSERT_EQ(Run(R"lua(pb.option("int64_as_string") pb.option("no_default_values"))lua"), "");
    t3::All parsed;
    ExpectReferenceReads(parsed, "EXTREMES", kExtremes);
    t3::All msg;
    ExpectWeRead(msg, "EXTREMES", kExtremes);
}

}  // namespace
