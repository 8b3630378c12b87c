/*
 * Encodes numbers and byte runs at the end of a string that the caller owns and must keep alive. A
 * field is its tag followed by its value, in the layout WireReader reads back. Values of unknown
 * length go between BeginLength and EndLength.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/pb/WireReader.h"

namespace pb {

// Appends protobuf wire data to a string.
class WireWriter {
public:
    explicit WireWriter(std::string& out) : m_Out(out) {}

    void Varint(uint64_t v) {
        // Ten groups of seven bits hold any 64-bit value. 300 becomes 0xAC 0x02: low bits first,
        // the high bit set while more follow.
        char buf[10];
        size_t n = 0;
        while (v >= 0x80) {
            buf[n++] = static_cast<char>(v | 0x80);
            v >>= 7;
        }
        buf[n++] = static_cast<char>(v);
        m_Out.append(buf, n);
    }
    void Tag(uint32_t number, uint32_t wireType) { Varint(static_cast<uint64_t>(number) << 3 | wireType); }
    void Fixed32(uint32_t v) {
        char buf[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
        m_Out.append(buf, 4);
    }
    void Fixed64(uint64_t v) {
        Fixed32(static_cast<uint32_t>(v));
        Fixed32(static_cast<uint32_t>(v >> 32));
    }
    void Raw(const char* data, size_t size) { m_Out.append(data, size); }
    void Bytes(const char* data, size_t size) {
        Varint(size);
        Raw(data, size);
    }

    // A length prefix written after its value: one byte is reserved and widened if needed.
    size_t BeginLength() {
        m_Out.push_back('\0');
        return m_Out.size();
    }
    // Takes the offset BeginLength returned. Widening the prefix shifts the value behind it (300
    // bytes move by one), so nested values must be closed innermost first or their offsets go
    // stale.
    void EndLength(size_t start) {
        uint64_t len = m_Out.size() - start;
        if (len < 0x80) {
            m_Out[start - 1] = static_cast<char>(len);
            return;
        }
        char buf[10];
        size_t n = 0;
        uint64_t v = len;
        for (; v >= 0x80; v >>= 7) buf[n++] = static_cast<char>(v | 0x80);
        buf[n++] = static_cast<char>(v);
        m_Out.replace(start - 1, 1, buf, n);
    }

private:
    std::string& m_Out;
};

}  // namespace pb
