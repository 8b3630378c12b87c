#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace Networks::Utils {

// Growable little-endian message buffer with one cursor shared by reads and writes.
// Failed reads and bad arguments throw eng::GameError, which the binding turns into a
// script error. Cursor arithmetic is done in 64 bits, so no cursor value can index
// outside the content.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::span<const uint8_t> buff);

    int32_t Position() const { return _position; }
    // Not validated: reads and writes check the cursor when they use it.
    void SetPosition(int32_t position) { _position = position; }
    int32_t Capacity() const { return static_cast<int32_t>(_buff.size()); }
    // Negative when the cursor lies beyond the end; 64-bit so that no cursor overflows it.
    int64_t BytesAvailable() const { return static_cast<int64_t>(_buff.size()) - _position; }
    std::vector<uint8_t> Buffer() const { return _buff; }

    void Clear();
    ByteArray Clone() const;
    void resetBuff(std::span<const uint8_t> buff);

    // Checked reads: too few bytes empty the buffer, then throw.
    bool ReadBool();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadULong();
    float ReadFloat();
    base::Vector2 ReadVector2();
    base::Vector3 ReadVector3();
    // "" when the length or the text does not fit (the buffer is emptied then).
    std::string ReadUTFString();
    std::string ReadUTFString(int32_t length);

    // Unchecked reads: too few bytes throw and leave the content as it was.
    uint8_t ReadByte();
    std::string ReadEndUTFString();
    std::vector<uint8_t> ReadBytes(int32_t length);
    // The same bytes as a binary-safe string, which scripts see as a Lua string.
    std::string ReadLuaBytes(int32_t length);
    ByteArray ReadByteArray(int32_t length);

    void WriteBool(bool b);
    // Unlike the other writes, leaves the cursor at the end of the buffer.
    void WriteByte(uint8_t b);
    void WriteShort(int16_t s);
    void WriteUShort(uint16_t us);
    void WriteInt(int32_t i);
    void WriteUInt(uint32_t ui);
    void WriteLong(int64_t l);
    void WriteULong(uint64_t ul);
    void WriteFloat(float f);
    // Components in int16 hundredths: NaN is 0, and the value wraps past +-327.67.
    void WriteVector2(base::Vector2 v);
    void WriteVector3(base::Vector3 v);
    // Malformed UTF-8 in `str` is written as U+FFFD, so the wire always holds valid text.
    void WriteUTF(std::string_view str, bool writeLength);
    void WriteBytes(std::span<const uint8_t> bytes);
    // Appends at the end whatever the cursor, and moves the cursor there.
    void WriteByteArray(const ByteArray& byteArray);

private:
    bool checkBuff(int64_t size);
    std::span<const uint8_t> readBuff(int32_t length);
    void writeBuff(std::span<const uint8_t> buff);
    template <typename T>
    T readValue();
    template <typename T>
    void writeValue(T value);
    std::span<const uint8_t> uncheckedRead(int64_t length);
    void checkGrowth(uint64_t extra) const;

    std::vector<uint8_t> _buff;
    int32_t _position = 0;
};

}  // namespace Networks::Utils
