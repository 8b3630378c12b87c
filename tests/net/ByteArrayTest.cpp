/*
 * Pins down the byte layout, cursor movement and failure behaviour of a buffer that is read and
 * written through one shared cursor. Tables of lambdas drive most checks: a case prepares a buffer
 * and a position, runs one operation, then compares the content and the cursor. Numbers are
 * little-endian, and text may carry a four-byte length in front. Setting the cursor is not
 * checked; a position outside the buffer shows its effect when the next operation runs. Failures
 * either empty the buffer or leave it as it was, and the tests keep these two groups apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "net/ByteArray.h"
#include "platform/engine/GameError.h"

using Networks::Utils::ByteArray;
using Bytes = std::vector<uint8_t>;

namespace {

// Takes positions past the end or below zero as they are, which lets the tables start from cursors
// that no read or write would produce.
ByteArray At(const Bytes& bytes, int32_t position) {
    ByteArray b(bytes);
    b.SetPosition(position);
    return b;
}

}  // namespace

// Each write on an empty buffer gives these bytes and leaves the cursor at their end; the
// matching read on those bytes gives the value back.
TEST(ByteArrayTest, EncodingTable) {
    // 2^53 + 1 is the first positive integer a double cannot hold, so a conversion through double
    // on the way in or out would change the value.
    constexpr int64_t beyondDouble = (int64_t{1} << 53) + 1;
    // Vector components travel as hundredths in 16 bits. 1.5 is 150, bytes 96 00, and -2.25 is
    // -225, bytes 1F FF. 400 is 40000, which does not fit a signed 16-bit value and comes back as
    // 40000 - 65536 = -25536, or -255.36. 1.999 is cut to 199, not rounded to 200.
    const struct {
        const char* name;
        std::function<void(ByteArray&)> write;
        Bytes bytes;
        std::function<void(ByteArray&)> read;
    } cases[] = {
        {"utf with length", [](ByteArray& b) { b.WriteUTF("abc", true); }, {3, 0, 0, 0, 0x61, 0x62, 0x63},
         [](ByteArray& b) { EXPECT_EQ(b.ReadUTFString(), "abc"); }},
        {"empty utf", [](ByteArray& b) { b.WriteUTF("", true); }, {0, 0, 0, 0},
         [](ByteArray& b) { EXPECT_EQ(b.ReadUTFString(), ""); }},
        {"utf without length", [](ByteArray& b) { b.WriteUTF("\xC3\xA9t\xC3\xA9", false); },
         {0xC3, 0xA9, 0x74, 0xC3, 0xA9}, [](ByteArray& b) { EXPECT_EQ(b.ReadEndUTFString(), "\xC3\xA9t\xC3\xA9"); }},
        {"utf of a given length", [](ByteArray& b) { b.WriteUTF("hi", false); }, {0x68, 0x69},
         [](ByteArray& b) { EXPECT_EQ(b.ReadUTFString(2), "hi"); }},
        {"bool", [](ByteArray& b) { b.WriteBool(true); }, {1}, [](ByteArray& b) { EXPECT_TRUE(b.ReadBool()); }},
        {"byte", [](ByteArray& b) { b.WriteByte(200); }, {0xC8}, [](ByteArray& b) { EXPECT_EQ(b.ReadByte(), 200); }},
        {"short", [](ByteArray& b) { b.WriteShort(-1); }, {0xFF, 0xFF},
         [](ByteArray& b) { EXPECT_EQ(b.ReadShort(), -1); }},
        {"ushort", [](ByteArray& b) { b.WriteUShort(65535); }, {0xFF, 0xFF},
         [](ByteArray& b) { EXPECT_EQ(b.ReadUShort(), 65535); }},
        {"int", [](ByteArray& b) { b.WriteInt(1); }, {1, 0, 0, 0}, [](ByteArray& b) { EXPECT_EQ(b.ReadInt(), 1); }},
        {"uint", [](ByteArray& b) { b.WriteUInt(0xFFFFFFFEu); }, {0xFE, 0xFF, 0xFF, 0xFF},
         [](ByteArray& b) { EXPECT_EQ(b.ReadUInt(), 0xFFFFFFFEu); }},
        {"long beyond 2^53", [](ByteArray& b) { b.WriteLong(-beyondDouble); },
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDF, 0xFF},
         [](ByteArray& b) { EXPECT_EQ(b.ReadLong(), -beyondDouble); }},
        {"ulong", [](ByteArray& b) { b.WriteULong(0xFFFFFFFFFFFFFFFFull); }, Bytes(8, 0xFF),
         [](ByteArray& b) { EXPECT_EQ(b.ReadULong(), 0xFFFFFFFFFFFFFFFFull); }},
        {"float", [](ByteArray& b) { b.WriteFloat(1.5f); }, {0, 0, 0xC0, 0x3F},
         [](ByteArray& b) { EXPECT_EQ(b.ReadFloat(), 1.5f); }},
        {"vector2", [](ByteArray& b) { b.WriteVector2({1.5f, -2.25f}); }, {0x96, 0x00, 0x1F, 0xFF},
         [](ByteArray& b) { EXPECT_EQ(b.ReadVector2(), base::Vector2(1.5f, -2.25f)); }},
        {"vector wraps and truncates", [](ByteArray& b) { b.WriteVector2({400.0f, 1.999f}); },
         {0x40, 0x9C, 0xC7, 0x00}, [](ByteArray& b) { EXPECT_EQ(b.ReadVector2(), base::Vector2(-255.36f, 1.99f)); }},
        // NaN is 0; the int32 step saturates, then the low 16 bits are kept.
        {"vector3 of non-finite values",
         [](ByteArray& b) {
             // Infinity saturates to 0x7FFFFFFF, whose low half FFFF reads as -1, hence -0.01.
             // -1e30 saturates to 0x80000000, whose low half is 0.
             b.WriteVector3({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f});
         },
         {0, 0, 0xFF, 0xFF, 0, 0}, [](ByteArray& b) { EXPECT_EQ(b.ReadVector3(), base::Vector3(0, -0.01f, 0)); }},
        {"raw bytes", [](ByteArray& b) { b.WriteBytes(Bytes{0, 1, 0}); }, {0, 1, 0},
         [](ByteArray& b) { EXPECT_EQ(b.ReadBytes(3), (Bytes{0, 1, 0})); }},
        {"lua bytes keep NULs", [](ByteArray& b) { b.WriteBytes(Bytes{0x61, 0, 0x62}); }, {0x61, 0, 0x62},
         [](ByteArray& b) { EXPECT_EQ(b.ReadLuaBytes(3), std::string("a\0b", 3)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray written;
        c.write(written);
        EXPECT_EQ(written.Buffer(), c.bytes);
        EXPECT_EQ(written.Position(), static_cast<int32_t>(c.bytes.size()));
        // Reads from the table's bytes and not from `written`, so a mistake made the same way in
        // writing and reading cannot cancel itself out.
        ByteArray reading(c.bytes);
        c.read(reading);
        // The read must use up exactly the bytes of the case; a wrong width would leave the cursor
        // short or run past the end.
        EXPECT_EQ(reading.Position(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(reading.BytesAvailable(), 0);
    }
}

TEST(ByteArrayTest, ReadsOfTheSameBytesDifferBySign) {
    ByteArray b(Bytes{0xFF, 0xFF, 0x02});
    EXPECT_EQ(b.ReadShort(), -1);
    // Moving the cursor back allows the same two bytes to be read again, this time without a sign.
    b.SetPosition(0);
    EXPECT_EQ(b.ReadUShort(), 65535);
    EXPECT_TRUE(b.ReadBool());  // any nonzero byte
}

// Writes overwrite from the cursor and extend the buffer when they run over its end. A short at 1
// in a buffer of two replaces the second byte and adds a third. A cursor past the end is first
// pulled back to it: from 10 in a buffer of three, an int lands at 3 and leaves the cursor at 7.
TEST(ByteArrayTest, CursorRuleTable) {
    const struct {
        const char* name;
        Bytes start;
        int32_t position;
        std::function<void(ByteArray&)> write;
        Bytes bytes;
        // The position expected after the write. For a short inside it is just behind the written
        // bytes, but a single byte or a byte array sends it to the end of the buffer.
        int32_t cursor;
    } cases[] = {
        {"byte inside jumps to the end", {1, 2, 3}, 0, [](ByteArray& b) { b.WriteByte(7); }, {7, 2, 3}, 3},
        {"second in-place byte appends", {1, 2, 3}, 0,
         [](ByteArray& b) {
             // Replaces the byte at 0 and moves the cursor to 3, which is why the 8 is appended
             // there and does not land at 1.
             b.WriteByte(7);
             b.WriteByte(8);
         },
         {7, 2, 3, 8}, 4},
        {"short past the end overwrites and extends", {0xAA, 0xBB}, 1, [](ByteArray& b) { b.WriteShort(0x0201); },
         {0xAA, 1, 2}, 3},
        {"short inside overwrites", {1, 2, 3, 4}, 1, [](ByteArray& b) { b.WriteShort(0x0909); }, {1, 9, 9, 4}, 3},
        {"cursor beyond the end appends without a gap", {1, 2, 3}, 10, [](ByteArray& b) { b.WriteInt(5); },
         {1, 2, 3, 5, 0, 0, 0}, 7},
        {"byte array appends at the end", {1, 2, 3}, 0, [](ByteArray& b) { b.WriteByteArray(ByteArray(Bytes{9})); },
         {1, 2, 3, 9}, 4},
        {"byte array of itself", {1, 2}, 0, [](ByteArray& b) { b.WriteByteArray(b); }, {1, 2, 1, 2}, 4},
        {"end of text at the end is empty", {1, 2}, 2, [](ByteArray& b) { EXPECT_EQ(b.ReadEndUTFString(), ""); },
         {1, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a buffer built from the row's `start`, so the table itself stays unchanged.
        ByteArray b = At(c.start, c.position);
        c.write(b);
        EXPECT_EQ(b.Buffer(), c.bytes);
        EXPECT_EQ(b.Position(), c.cursor);
    }
}

// A failed check empties the buffer; a bad cursor, an unchecked read or a bad write throws
// and keeps the content. Nothing reads outside the buffer (run under ASan/UBSan).
TEST(ByteArrayTest, FailureTable) {
    // With the cursor or a length at the ends of the int32 range, a bounds check that adds the two
    // in 32 bits would overflow and could let the read through.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Bytes abc{0x61, 0x62, 0x63};
    // `Empty` returns empty text and empties the buffer, `ThrowsAndEmpties` does both of what it
    // says, and `Throws` leaves the content alone.
    enum class Outcome { Empty, Throws, ThrowsAndEmpties };
    const struct {
        const char* name;
        Bytes start;
        int32_t position;
        // Returns text so that one signature fits all rows. The text is compared in the `Empty`
        // cases; in the others the call is expected to throw before there is any.
        std::function<std::string(ByteArray&)> op;
        Outcome outcome;
    } cases[] = {
        {"int with two bytes left", {1, 2, 3, 4, 5, 6}, 4, [](ByteArray& b) { return std::to_string(b.ReadInt()); },
         Outcome::ThrowsAndEmpties},
        {"short far beyond the end", abc, kMax, [](ByteArray& b) { return std::to_string(b.ReadShort()); },
         Outcome::ThrowsAndEmpties},
        {"utf length on 3 bytes", abc, 0, [](ByteArray& b) { return b.ReadUTFString(); }, Outcome::Empty},
        {"utf text longer than the rest", {5, 0, 0, 0, 0x61}, 0, [](ByteArray& b) { return b.ReadUTFString(); },
         Outcome::Empty},
        {"utf wire length -1", {0xFF, 0xFF, 0xFF, 0xFF, 0x61}, 0, [](ByteArray& b) { return b.ReadUTFString(); },
         Outcome::Empty},
        {"utf of negative length", abc, 0, [](ByteArray& b) { return b.ReadUTFString(-1); }, Outcome::Empty},
        {"utf of INT_MIN length", abc, 1, [](ByteArray& b) { return b.ReadUTFString(kMin); }, Outcome::Empty},
        {"utf of too great a length", abc, 1, [](ByteArray& b) { return b.ReadUTFString(kMax); }, Outcome::Empty},
        {"byte at the end", abc, 3, [](ByteArray& b) { return std::to_string(b.ReadByte()); }, Outcome::Throws},
        {"bytes of negative length", abc, 0, [](ByteArray& b) { return std::to_string(b.ReadBytes(-1).size()); },
         Outcome::Throws},
        {"lua bytes past the end", abc, 1, [](ByteArray& b) { return b.ReadLuaBytes(3); }, Outcome::Throws},
        {"byte array past the end", abc, 2,
         [](ByteArray& b) { return std::to_string(b.ReadByteArray(kMax).Capacity()); }, Outcome::Throws},
        {"end text beyond the end", abc, 5, [](ByteArray& b) { return b.ReadEndUTFString(); }, Outcome::Throws},
        {"int before the start", abc, -1, [](ByteArray& b) { return std::to_string(b.ReadInt()); }, Outcome::Throws},
        {"utf at INT_MIN", abc, kMin, [](ByteArray& b) { return b.ReadUTFString(); }, Outcome::Throws},
        {"lua bytes at INT_MIN", abc, kMin, [](ByteArray& b) { return b.ReadLuaBytes(1); }, Outcome::Throws},
        {"end text before the start", abc, -2, [](ByteArray& b) { return b.ReadEndUTFString(); }, Outcome::Throws},
        {"int write before the start", abc, -1,
         [](ByteArray& b) {
             // The write itself should throw; the empty return value is there to satisfy the
             // signature.
             b.WriteInt(1);
             return std::string();
         },
         Outcome::Throws},
        {"byte write before the start", abc, kMin,
         [](ByteArray& b) {
             b.WriteByte(1);
             return std::string();
         },
         Outcome::Throws},
        {"utf write before the start", abc, -1,
         [](ByteArray& b) {
             b.WriteUTF("x", true);
             return std::string();
         },
         Outcome::Throws},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray b = At(c.start, c.position);
        if (c.outcome == Outcome::Empty) {
            EXPECT_EQ(c.op(b), "");
        } else {
            EXPECT_THROW(c.op(b), eng::GameError);
        }
        // Two of the three outcomes share the empty buffer, so the content is compared with
        // `start` in the `Throws` rows alone.
        EXPECT_EQ(b.Buffer(), c.outcome == Outcome::Throws ? c.start : Bytes{});
    }
}

// The length 5 is read first and moves the cursor to 4, then the text fails because one byte is
// left. The buffer is emptied but the cursor is not taken back, so it now stands past the end.
TEST(ByteArrayTest, UtfLengthStaysConsumedAfterAFailedText) {
    ByteArray b(Bytes{5, 0, 0, 0, 0x61});
    EXPECT_EQ(b.ReadUTFString(), "");
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.Position(), 4);
    EXPECT_THROW(b.ReadBool(), eng::GameError);  // the emptied buffer keeps failing
}

TEST(ByteArrayTest, BytesAvailableDoesNotOverflow) {
    ByteArray b(Bytes{1, 2, 3});
    b.SetPosition(10);
    // Size minus cursor, 3 - 10, without being cut off at zero. Callers must therefore expect
    // negative results.
    EXPECT_EQ(b.BytesAvailable(), -7);
    b.SetPosition(std::numeric_limits<int32_t>::min());
    // 3 + 2^31 is larger than an int32 can hold, so the subtraction has to be done in 64 bits.
    EXPECT_EQ(b.BytesAvailable(), 3 + (int64_t{1} << 31));
}

TEST(ByteArrayTest, CopiesAreIndependent) {
    ByteArray original(Bytes{1, 2, 3, 4, 5, 6});
    // A cursor away from 0 shows that the clone takes the bytes but starts at its own beginning,
    // and that the original keeps its place.
    original.SetPosition(5);
    ByteArray clone = original.Clone();
    EXPECT_EQ(clone.Position(), 0);
    EXPECT_EQ(clone.Buffer(), original.Buffer());
    clone.WriteByte(9);
    EXPECT_EQ(original.Buffer(), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(original.Position(), 5);

    Bytes copy = original.Buffer();
    copy[0] = 42;
    EXPECT_EQ(original.Buffer()[0], 1);
    EXPECT_TRUE(ByteArray().Buffer().empty());

    original.SetPosition(1);
    // Takes two bytes from position 1 and moves the original's cursor to 3, while the part starts
    // at 0.
    ByteArray part = original.ReadByteArray(2);
    EXPECT_EQ(part.Buffer(), (Bytes{2, 3}));
    EXPECT_EQ(part.Position(), 0);
    EXPECT_EQ(original.Position(), 3);

    // The cursor stands at 3 here, past the end of the new single byte, so replacing the content
    // has to rewind it.
    original.resetBuff(Bytes{7});
    EXPECT_EQ(original.Position(), 0);
    EXPECT_EQ(original.Buffer(), Bytes{7});
    original.Clear();
    EXPECT_EQ(original.Capacity(), 0);
    EXPECT_EQ(original.Position(), 0);
}

TEST(ByteArrayTest, MalformedUtf8BecomesReplacementCharacters) {
    // C3 opens a two-byte sequence, but 28 cannot continue one. The C3 alone becomes U+FFFD, and
    // the 28 survives as "(".
    ByteArray read(Bytes{0xC3, 0x28});
    EXPECT_EQ(read.ReadEndUTFString(), "\xEF\xBF\xBD(");

    ByteArray written;
    // FF cannot occur in UTF-8 and is replaced by the three bytes of U+FFFD before the length is
    // taken, so the prefix says 1 + 3 = 4 and not 2.
    written.WriteUTF("a\xFF", true);
    EXPECT_EQ(written.Buffer(), (Bytes{4, 0, 0, 0, 0x61, 0xEF, 0xBF, 0xBD}));
}
