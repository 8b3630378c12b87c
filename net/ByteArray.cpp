/*
 * Packs and unpacks binary messages in a byte vector through one cursor. Fixed-width and
 * length-prefixed text reads go through checkBuff, which empties the buffer when bytes run short,
 * while the raw byte reads go through uncheckedRead, which throws and leaves content and cursor
 * alone. Writes replace bytes from the cursor on and extend the vector past its end. Since a write
 * moves that same cursor, it has to be set back before the written data can be read.
 */
#include "net/ByteArray.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/Format.h"
#include "platform/base/Utf8.h"
#include "platform/engine/GameError.h"

namespace Networks::Utils {
namespace {

// The wire is little-endian and values are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little, "ByteArray assumes a little-endian host");

// The cursor and Capacity are int32, so this limit keeps their casts from the vector size
// lossless.
constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

[[noreturn]] void Fail(const std::string& message) { throw eng::GameError("ByteArray: " + message); }

[[noreturn]] void FailBeforeStart(int32_t position) {
    Fail(base::Format("the cursor {0} lies before the start", position));
}

// Messages are mostly well-formed text, which is copied as it is; only a malformed one pays
// for the rewrite with U+FFFD.
bool IsWellFormed(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        if (pos + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + pos, 8);
            // The mask picks the top bit of each byte: eight ASCII letters give 0, while a single
            // 0xC3 sends the loop to the byte-wise path.
            if ((word & 0x8080808080808080ull) == 0) {  // eight ASCII bytes
                pos += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const base::Utf8Step step = base::Utf8Next(text, pos);
        // U+FFFD is both the decoder's mark for bad input and a legal character, so only its real
        // encoding, EF BF BD, is accepted.
        if (step.codePoint == 0xFFFD && text.substr(pos, step.size) != "\xEF\xBF\xBD") return false;
        pos += step.size;
    }
    return true;
}

std::string DecodeUtf8(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return IsWellFormed(text) ? std::string(text) : base::Utf8Sanitize(text);
}

// Hundredths in int16, as the server reads them. The int32 step saturates (and NaN is 0)
// so that no input is undefined; the low 16 bits then wrap as the format always did.
int16_t ToHundredths(float v) {
    // The cast below truncates: 1.239 becomes 123. Past the range it wraps: 400 becomes 40000,
    // stored as -25536 and read back as -255.36.
    const float scaled = v * 100.0f;
    int32_t whole;
    if (std::isnan(scaled)) {
        whole = 0;
    } else if (scaled >= 2147483648.0f) {
        // The low 16 bits of this maximum are all ones, so positive infinity goes out as -1 and
        // reads back as -0.01. The minimum gives 0.
        whole = std::numeric_limits<int32_t>::max();
    } else if (scaled <= -2147483648.0f) {
        whole = std::numeric_limits<int32_t>::min();
    } else {
        whole = static_cast<int32_t>(scaled);
    }
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole)));
}

float FromHundredths(int16_t v) { return static_cast<float>(v) / 100.0f; }

}  // namespace

ByteArray::ByteArray(std::span<const uint8_t> buff) { resetBuff(buff); }

void ByteArray::Clear() {
    _buff.clear();
    _position = 0;
}

// The copy starts with its cursor at 0, whatever the position here.
ByteArray ByteArray::Clone() const { return ByteArray(_buff); }

void ByteArray::resetBuff(std::span<const uint8_t> buff) {
    // Checked before the assignment, so a refused input leaves the old content in place.
    if (static_cast<int64_t>(buff.size()) > kMaxBytes) Fail("more than 2^31-1 bytes");
    _buff.assign(buff.begin(), buff.end());
    _position = 0;
}

// The bounds check of the checked reads: a cursor before the start is a caller error; too
// few bytes (or a negative size) discard the content and fail the read.
bool ByteArray::checkBuff(int64_t size) {
    if (_position < 0) FailBeforeStart(_position);
    if (size >= 0 && _position + size <= static_cast<int64_t>(_buff.size())) return true;
    // Only the content goes; the cursor stays. After a failure at position 6, BytesAvailable is -6
    // until the cursor is moved.
    _buff.clear();
    return false;
}

// Does no checks of its own. The span points into _buff and is void after the next change to it,
// so callers copy from it at once.
std::span<const uint8_t> ByteArray::readBuff(int32_t length) {
    std::span<const uint8_t> out(_buff.data() + _position, static_cast<size_t>(length));
    _position += length;
    return out;
}

// Fixed-width values, with the common case (in bounds, appending) kept short.
template <typename T>
T ByteArray::readValue() {
    T value;
    if (_position >= 0 && static_cast<int64_t>(sizeof(T)) <= BytesAvailable()) {
        std::memcpy(&value, _buff.data() + _position, sizeof(T));
        _position += static_cast<int32_t>(sizeof(T));
        return value;
    }
    // Taken before checkBuff empties the buffer, so the message gives the true count: ReadInt at
    // position 2 of 5 bytes reports 3 available.
    const int64_t available = BytesAvailable();
    checkBuff(sizeof(T));
    Fail(base::Format("{0} bytes wanted at position {1}, {2} available; the buffer was emptied", sizeof(T),
                      _position, available));
}

template <typename T>
void ByteArray::writeValue(T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // A cursor beyond the end leaves no gap: at position 10 of a 4-byte buffer an int32 lands at 4
    // and the cursor becomes 8. Overwrites and errors take the slower writeBuff.
    if (_position >= 0 && static_cast<size_t>(_position) >= _buff.size() &&
        static_cast<int64_t>(_buff.size() + sizeof(T)) <= kMaxBytes) {
        for (uint8_t b : bytes) _buff.push_back(b);  // inlines, unlike a ranged insert
        _position = static_cast<int32_t>(_buff.size());
        return;
    }
    writeBuff(bytes);
}

std::span<const uint8_t> ByteArray::uncheckedRead(int64_t length) {
    const int64_t size = static_cast<int64_t>(_buff.size());
    // A cursor exactly at the end is allowed, so a read of length 0 succeeds there.
    if (_position < 0 || _position > size) {
        Fail(base::Format("the cursor {0} lies outside the {1} bytes", _position, size));
    }
    if (length < 0) Fail(base::Format("negative length {0}", length));
    if (_position + length > size) {
        Fail(base::Format("{0} bytes wanted at position {1}, {2} available", length, _position, size - _position));
    }
    return readBuff(static_cast<int32_t>(length));
}

void ByteArray::checkGrowth(uint64_t extra) const {
    // `extra` is tested alone first, so the sum after it cannot overflow.
    if (extra > static_cast<uint64_t>(kMaxBytes) || static_cast<int64_t>(_buff.size() + extra) > kMaxBytes) {
        Fail("the buffer would exceed 2^31-1 bytes");
    }
}

void ByteArray::writeBuff(std::span<const uint8_t> buff) {
    if (_position < 0) FailBeforeStart(_position);
    checkGrowth(buff.size());
    const size_t pos = static_cast<size_t>(_position);
    if (pos >= _buff.size()) {
        _buff.insert(_buff.end(), buff.begin(), buff.end());
        _position = static_cast<int32_t>(_buff.size());
        return;
    }
    // Overwrite what lies after the cursor; whatever runs past the end extends the buffer.
    const size_t overlap = std::min(buff.size(), _buff.size() - pos);
    // With 6 bytes, the cursor at 4 and 4 bytes to write, two are replaced, two are appended and
    // the cursor ends at 8.
    std::copy_n(buff.begin(), overlap, _buff.begin() + static_cast<std::ptrdiff_t>(pos));
    _buff.insert(_buff.end(), buff.begin() + static_cast<std::ptrdiff_t>(overlap), buff.end());
    _position = static_cast<int32_t>(pos + buff.size());
}

bool ByteArray::ReadBool() { return readValue<uint8_t>() != 0; }

int16_t ByteArray::ReadShort() { return readValue<int16_t>(); }

uint16_t ByteArray::ReadUShort() { return readValue<uint16_t>(); }

int32_t ByteArray::ReadInt() { return readValue<int32_t>(); }

uint32_t ByteArray::ReadUInt() { return readValue<uint32_t>(); }

int64_t ByteArray::ReadLong() { return readValue<int64_t>(); }

uint64_t ByteArray::ReadULong() { return readValue<uint64_t>(); }

float ByteArray::ReadFloat() { return readValue<float>(); }

base::Vector2 ByteArray::ReadVector2() {
    // Each component is a read of its own: if the data ends after x, the cursor has already moved
    // by 2 when y throws.
    const float x = FromHundredths(ReadShort());
    const float y = FromHundredths(ReadShort());
    return {x, y};
}

base::Vector3 ByteArray::ReadVector3() {
    const float x = FromHundredths(ReadShort());
    const float y = FromHundredths(ReadShort());
    const float z = FromHundredths(ReadShort());
    return {x, y, z};
}

// The prefix counts bytes, not characters. A negative or too large one empties the buffer and
// gives "", where the numeric reads would throw; a negative cursor still throws.
std::string ByteArray::ReadUTFString() {
    if (!checkBuff(4)) return "";
    int32_t length;
    std::memcpy(&length, readBuff(4).data(), 4);
    return ReadUTFString(length);
}

std::string ByteArray::ReadUTFString(int32_t length) {
    if (!checkBuff(length)) return "";
    return DecodeUtf8(readBuff(length));
}

uint8_t ByteArray::ReadByte() { return uncheckedRead(1)[0]; }

std::string ByteArray::ReadEndUTFString() {
    const int64_t size = static_cast<int64_t>(_buff.size());
    // For a cursor outside the content the length is given as 0, so uncheckedRead reports the
    // cursor rather than a negative length.
    return DecodeUtf8(uncheckedRead(_position >= 0 && _position <= size ? size - _position : 0));
}

std::vector<uint8_t> ByteArray::ReadBytes(int32_t length) {
    const auto bytes = uncheckedRead(length);
    return {bytes.begin(), bytes.end()};
}

// No UTF-8 repair is done, and zero bytes are kept because the length is passed along.
std::string ByteArray::ReadLuaBytes(int32_t length) {
    const auto bytes = uncheckedRead(length);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

ByteArray ByteArray::ReadByteArray(int32_t length) { return ByteArray(uncheckedRead(length)); }

void ByteArray::WriteBool(bool b) { writeValue<uint8_t>(b ? 1 : 0); }

void ByteArray::WriteByte(uint8_t b) {
    if (_position < 0) FailBeforeStart(_position);
    if (static_cast<size_t>(_position) < _buff.size()) {
        _buff[static_cast<size_t>(_position)] = b;
    } else {
        checkGrowth(1);
        _buff.push_back(b);
    }
    // At position 1 of a 5-byte buffer, byte 1 is replaced and the cursor jumps to 5, not 2.
    _position = static_cast<int32_t>(_buff.size());
}

void ByteArray::WriteShort(int16_t s) { writeValue(s); }

void ByteArray::WriteUShort(uint16_t us) { writeValue(us); }

void ByteArray::WriteInt(int32_t i) { writeValue(i); }

void ByteArray::WriteUInt(uint32_t ui) { writeValue(ui); }

void ByteArray::WriteLong(int64_t l) { writeValue(l); }

void ByteArray::WriteULong(uint64_t ul) { writeValue(ul); }

void ByteArray::WriteFloat(float f) { writeValue(f); }

void ByteArray::WriteVector2(base::Vector2 v) {
    WriteShort(ToHundredths(v.x));
    WriteShort(ToHundredths(v.y));
}

void ByteArray::WriteVector3(base::Vector3 v) {
    WriteShort(ToHundredths(v.x));
    WriteShort(ToHundredths(v.y));
    WriteShort(ToHundredths(v.z));
}

void ByteArray::WriteUTF(std::string_view str, bool writeLength) {
    // Declared outside the branch because `str` is pointed at it and used until the end.
    std::string sanitized;
    if (!IsWellFormed(str)) {
        sanitized = base::Utf8Sanitize(str);
        str = sanitized;
    }
    // Room for prefix and text is checked together, so no prefix is left behind without its text.
    // The size is the repaired one: a lone bad byte turned into U+FFFD takes three.
    checkGrowth(str.size() + (writeLength ? 4 : 0));
    if (writeLength) WriteInt(static_cast<int32_t>(str.size()));
    writeBuff({reinterpret_cast<const uint8_t*>(str.data()), str.size()});
}

void ByteArray::WriteBytes(std::span<const uint8_t> bytes) { writeBuff(bytes); }

// Appends the source's whole content without a length prefix, ignoring how far its cursor has
// read.
void ByteArray::WriteByteArray(const ByteArray& byteArray) {
    checkGrowth(byteArray._buff.size());
    if (&byteArray == this) {
        // Inserting a vector's own range into itself is undefined, hence the copy: 1, 2 becomes 1,
        // 2, 1, 2 with the cursor at 4.
        const std::vector<uint8_t> copy = _buff;
        _buff.insert(_buff.end(), copy.begin(), copy.end());
    } else {
        _buff.insert(_buff.end(), byteArray._buff.begin(), byteArray._buff.end());
    }
    _position = static_cast<int32_t>(_buff.size());
}

}  // namespace Networks::Utils
