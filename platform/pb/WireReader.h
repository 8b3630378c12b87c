#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pb {

enum WireType : uint32_t { kVarint = 0, kFixed64 = 1, kBytes = 2, kStartGroup = 3, kEndGroup = 4, kFixed32 = 5 };

constexpr uint32_t kMaxFieldNumber = (1u << 29) - 1;
// Deepest nesting of messages or groups that decode, encode and skipping accept.
constexpr int kMaxDepth = 100;

// Bounds-checked reading of protobuf wire data; every read fails instead of passing the end.
class WireReader {
public:
    WireReader(const char* data, size_t size)
        : m_Begin(reinterpret_cast<const uint8_t*>(data)), m_Pos(m_Begin), m_End(m_Begin + size) {}

    bool AtEnd() const { return m_Pos >= m_End; }
    size_t Offset() const { return static_cast<size_t>(m_Pos - m_Begin); }
    const char* Pos() const { return reinterpret_cast<const char*>(m_Pos); }

    bool ReadVarint(uint64_t& v) {
        if (m_Pos < m_End && *m_Pos < 0x80) {
            v = *m_Pos++;
            return true;
        }
        // Two bytes: tags of fields 16 and up, and most small counts and sizes.
        if (m_End - m_Pos >= 2 && m_Pos[1] < 0x80) {
            v = static_cast<uint64_t>(m_Pos[0] & 0x7f) | static_cast<uint64_t>(m_Pos[1]) << 7;
            m_Pos += 2;
            return true;
        }
        uint64_t result = 0;
        for (int shift = 0; shift < 70 && m_Pos < m_End; shift += 7) {
            uint8_t b = *m_Pos++;
            result |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (b < 0x80) {
                v = result;
                return true;
            }
        }
        return false;
    }

    bool ReadFixed32(uint32_t& v) {
        if (m_End - m_Pos < 4) return false;
        v = static_cast<uint32_t>(m_Pos[0]) | static_cast<uint32_t>(m_Pos[1]) << 8 |
            static_cast<uint32_t>(m_Pos[2]) << 16 | static_cast<uint32_t>(m_Pos[3]) << 24;
        m_Pos += 4;
        return true;
    }

    bool ReadFixed64(uint64_t& v) {
        uint32_t lo = 0, hi = 0;
        if (m_End - m_Pos < 8) return false;
        ReadFixed32(lo);
        ReadFixed32(hi);
        v = static_cast<uint64_t>(hi) << 32 | lo;
        return true;
    }

    bool ReadRaw(size_t n, const char*& data) {
        if (static_cast<size_t>(m_End - m_Pos) < n) return false;
        data = reinterpret_cast<const char*>(m_Pos);
        m_Pos += n;
        return true;
    }

    bool ReadBytes(const char*& data, size_t& size) {
        uint64_t n = 0;
        if (!ReadVarint(n) || n > static_cast<uint64_t>(m_End - m_Pos)) return false;
        size = static_cast<size_t>(n);
        return ReadRaw(size, data);
    }

    bool ReadTag(uint32_t& number, uint32_t& wireType) {
        uint64_t tag = 0;
        return ReadVarint(tag) && SplitTag(tag, number, wireType);
    }

    // A tag read as a plain varint: its field number and wire type, false when not a valid tag.
    static bool SplitTag(uint64_t tag, uint32_t& number, uint32_t& wireType) {
        if (tag > 0xffffffffu) return false;
        number = static_cast<uint32_t>(tag >> 3);
        wireType = static_cast<uint32_t>(tag & 7);
        return number != 0 && wireType <= kFixed32;
    }

    // Skips the value of a field whose tag was just read; groups up to kMaxDepth deep.
    bool Skip(uint32_t number, uint32_t wireType, int depth = 0) {
        uint64_t v = 0;
        const char* p = nullptr;
        size_t n = 0;
        switch (wireType) {
            case kVarint: return ReadVarint(v);
            case kFixed64: return ReadRaw(8, p);
            case kBytes: return ReadBytes(p, n);
            case kFixed32: return ReadRaw(4, p);
            case kStartGroup: return SkipGroup(number, depth);
            default: return false;
        }
    }

private:
    // Out of line, so that skipping the other wire types inlines where it is used.
    [[gnu::noinline]] bool SkipGroup(uint32_t number, int depth) {
        if (depth >= kMaxDepth) return false;
        for (;;) {
            uint32_t num = 0, wt = 0;
            if (!ReadTag(num, wt)) return false;
            if (wt == kEndGroup) return num == number;
            if (!Skip(num, wt, depth + 1)) return false;
        }
    }

    const uint8_t* m_Begin;
    const uint8_t* m_Pos;
    const uint8_t* m_End;
};

inline int32_t ZigZagDecode32(uint32_t v) { return static_cast<int32_t>((v >> 1) ^ (~(v & 1) + 1)); }
inline int64_t ZigZagDecode64(uint64_t v) { return static_cast<int64_t>((v >> 1) ^ (~(v & 1) + 1)); }
inline uint32_t ZigZagEncode32(int32_t v) {
    return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}
inline uint64_t ZigZagEncode64(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
inline float FloatFromBits(uint32_t v) {
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}
inline double DoubleFromBits(uint64_t v) {
    double d;
    std::memcpy(&d, &v, 8);
    return d;
}
inline uint32_t FloatBits(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return v;
}
inline uint64_t DoubleBits(double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    return v;
}

}  // namespace pb
