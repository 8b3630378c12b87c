/*
 * Decodes colours, vectors, rectangles, quaternions and tick counts from a binary stream. Each
 * read ends in one little-endian integer reader, which throws when the stream runs short; floats
 * are rebuilt from their 32 bits. Calls advance the stream, so they must follow the order in which
 * the values were written.
 */
#include "shell/BinaryReaderExtension.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace GameMain::Runtime {

namespace {

// `bytes` must be from 1 to 8, the size of the buffer.
uint64_t ReadLittleEndian(std::istream& reader, int bytes) {
    unsigned char buf[8] = {};
    if (!reader.read(reinterpret_cast<char*>(buf), bytes))
        throw std::runtime_error("Unable to read beyond the end of the stream.");
    uint64_t v = 0;
    // Works from the last byte down, so the result does not depend on the machine's byte order: 01
    // 02 00 00 becomes 2 << 8 | 1 = 513.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | buf[i];
    return v;
}

uint8_t ReadByte(std::istream& reader) { return static_cast<uint8_t>(ReadLittleEndian(reader, 1)); }

// N single-precision floats in stream order, handed to T's constructor.
template <typename T, size_t... I>
T ReadSingles(std::istream& reader, std::index_sequence<I...>) {
    float values[sizeof...(I)];
    // The array is filled in a loop first because C++ does not fix the order in which the
    // arguments of an ordinary call are evaluated.
    for (float& v : values) v = std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(reader, 4)));
    return T(values[I]...);
}

// N must match a constructor of T that takes N floats.
template <typename T, size_t N>
T ReadSingles(std::istream& reader) {
    return ReadSingles<T>(reader, std::make_index_sequence<N>());
}

}  // namespace

base::Color32 BinaryReaderExtension::ReadColor32(std::istream& reader) {
    // Declarators are evaluated left to right, so the stream order is red, green, blue, alpha.
    uint8_t r = ReadByte(reader), g = ReadByte(reader), b = ReadByte(reader), a = ReadByte(reader);
    return base::Color32(r, g, b, a);
}

base::Color BinaryReaderExtension::ReadColor(std::istream& reader) { return ReadSingles<base::Color, 4>(reader); }

int64_t BinaryReaderExtension::ReadDateTime(std::istream& reader) {
    return static_cast<int64_t>(ReadLittleEndian(reader, 8));
}

base::Quaternion BinaryReaderExtension::ReadQuaternion(std::istream& reader) {
    return ReadSingles<base::Quaternion, 4>(reader);
}

base::Rect BinaryReaderExtension::ReadRect(std::istream& reader) { return ReadSingles<base::Rect, 4>(reader); }

base::Vector2 BinaryReaderExtension::ReadVector2(std::istream& reader) { return ReadSingles<base::Vector2, 2>(reader); }

base::Vector3 BinaryReaderExtension::ReadVector3(std::istream& reader) { return ReadSingles<base::Vector3, 3>(reader); }

base::Vector4 BinaryReaderExtension::ReadVector4(std::istream& reader) { return ReadSingles<base::Vector4, 4>(reader); }

}  // namespace GameMain::Runtime
