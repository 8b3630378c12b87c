#include "shell/BinaryReaderExtension.h"

#include <bit>
#include <stdexcept>

namespace GameMain::Runtime {

namespace {

uint64_t ReadLittleEndian(std::istream& reader, int bytes) {
    unsigned char buf[8] = {};
    if (!reader.read(reinterpret_cast<char*>(buf), bytes)) throw std::runtime_error("Unable to read beyond the end of the stream.");
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | buf[i];
    return v;
}

uint8_t ReadByte(std::istream& reader) { return static_cast<uint8_t>(ReadLittleEndian(reader, 1)); }

float ReadSingle(std::istream& reader) { return std::bit_cast<float>(static_cast<uint32_t>(ReadLittleEndian(reader, 4))); }

}  // namespace

base::Color32 BinaryReaderExtension::ReadColor32(std::istream& reader) {
    base::Color32 c;
    c.r = ReadByte(reader);
    c.g = ReadByte(reader);
    c.b = ReadByte(reader);
    c.a = ReadByte(reader);
    return c;
}

base::Color BinaryReaderExtension::ReadColor(std::istream& reader) {
    base::Color c;
    c.r = ReadSingle(reader);
    c.g = ReadSingle(reader);
    c.b = ReadSingle(reader);
    c.a = ReadSingle(reader);
    return c;
}

int64_t BinaryReaderExtension::ReadDateTime(std::istream& reader) {
    return static_cast<int64_t>(ReadLittleEndian(reader, 8));
}

base::Quaternion BinaryReaderExtension::ReadQuaternion(std::istream& reader) {
    base::Quaternion q;
    q.x = ReadSingle(reader);
    q.y = ReadSingle(reader);
    q.z = ReadSingle(reader);
    q.w = ReadSingle(reader);
    return q;
}

base::Rect BinaryReaderExtension::ReadRect(std::istream& reader) {
    base::Rect r;
    r.x = ReadSingle(reader);
    r.y = ReadSingle(reader);
    r.width = ReadSingle(reader);
    r.height = ReadSingle(reader);
    return r;
}

base::Vector2 BinaryReaderExtension::ReadVector2(std::istream& reader) {
    base::Vector2 v;
    v.x = ReadSingle(reader);
    v.y = ReadSingle(reader);
    return v;
}

base::Vector3 BinaryReaderExtension::ReadVector3(std::istream& reader) {
    base::Vector3 v;
    v.x = ReadSingle(reader);
    v.y = ReadSingle(reader);
    v.z = ReadSingle(reader);
    return v;
}

base::Vector4 BinaryReaderExtension::ReadVector4(std::istream& reader) {
    base::Vector4 v;
    v.x = ReadSingle(reader);
    v.y = ReadSingle(reader);
    v.z = ReadSingle(reader);
    v.w = ReadSingle(reader);
    return v;
}

}  // namespace GameMain::Runtime
