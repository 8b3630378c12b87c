/*
 * Compares ByteArray with a minimal writer and reader over memcpy, both handling the same mix of
 * fields. Each iteration clears a reused buffer, writes the whole message, then reads it back and
 * adds up the values so that the reads are not optimised away. The raw bytes carry no field types,
 * so the reads must repeat the types and order of the writes exactly; a field added to one loop
 * belongs in all four.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/ByteArray.h"

using Networks::Utils::ByteArray;

namespace {

// A 64-field message: eight rounds of int, short, ushort, long, float, byte, bool and a
// string with its length, as a typical server message mixes them.
constexpr int kRounds = 8;
// Eight characters fit inside the string object in the common standard libraries, so reading the
// name back into a std::string needs no heap allocation there.
const std::string kName = "player01";

// The yardstick: a hand-written little-endian writer and bounds-checked reader over memcpy.
struct RawWriter {
    std::vector<uint8_t> out;
    template <typename T>
    void Put(T v) {
        // The old end is noted before resizing, because that is where the value goes. The bytes
        // are copied in the host's own order, so the output is little-endian only on a
        // little-endian machine.
        const size_t at = out.size();
        out.resize(at + sizeof v);
        std::memcpy(out.data() + at, &v, sizeof v);
    }
    void PutString(std::string_view s) {
        // The length goes first and no terminator follows: "player01" takes 4 + 8 = 12 bytes.
        Put(static_cast<int32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
};

struct RawReader {
    // Borrowed, not owned: the writer's vector must stay alive and must not grow while a reader
    // points into it.
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    template <typename T>
    T Get() {
        // Compares with what is left instead of adding to the position, which could overflow. The
        // position never passes the size, so the subtraction can not wrap: at 8 of 10 bytes, 2 are
        // left and a four-byte read throws.
        if (size - at < sizeof(T)) throw std::out_of_range("short message");
        T v;
        std::memcpy(&v, data + at, sizeof v);
        at += sizeof v;
        return v;
    }
    std::string GetString() {
        // A negative length turns into a huge unsigned number here, so the check below rejects it
        // too.
        const auto n = static_cast<size_t>(Get<int32_t>());
        if (size - at < n) throw std::out_of_range("short message");
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
};

void RawWriteRead(benchmark::State& state) {
    RawWriter w;
    int64_t sum = 0;
    for (auto _ : state) {
        // Clearing keeps the capacity, so the vector grows only during the first iteration.
        w.out.clear();
        for (int i = 0; i < kRounds; ++i) {
            w.Put<int32_t>(i * 1000);
            w.Put<int16_t>(static_cast<int16_t>(-i));
            w.Put<uint16_t>(static_cast<uint16_t>(i));
            // The shift binds tighter than the or, so this is 2^40 with i in the low bits, a value
            // that needs more than 32 bits.
            w.Put<int64_t>(int64_t{1} << 40 | i);
            w.Put<float>(1.5f * static_cast<float>(i));
            w.Put<uint8_t>(static_cast<uint8_t>(i));
            w.Put<uint8_t>(i & 1);
            w.PutString(kName);
        }
        RawReader r{w.out.data(), w.out.size()};
        for (int i = 0; i < kRounds; ++i) {
            sum += r.Get<int32_t>();
            sum += r.Get<int16_t>();
            sum += r.Get<uint16_t>();
            sum += r.Get<int64_t>();
            sum += static_cast<int64_t>(r.Get<float>());
            sum += r.Get<uint8_t>();
            sum += r.Get<uint8_t>() != 0;
            sum += static_cast<int64_t>(r.GetString().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    // Every iteration writes the same size, so the last one stands for all: 34 bytes a round, 272
    // a message.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.out.size()));
}

void ByteArrayWriteRead(benchmark::State& state) {
    ByteArray b;
    int64_t sum = 0;
    for (auto _ : state) {
        b.Clear();
        for (int i = 0; i < kRounds; ++i) {
            b.WriteInt(i * 1000);
            b.WriteShort(static_cast<int16_t>(-i));
            b.WriteUShort(static_cast<uint16_t>(i));
            b.WriteLong(int64_t{1} << 40 | i);
            b.WriteFloat(1.5f * static_cast<float>(i));
            b.WriteByte(static_cast<uint8_t>(i));
            b.WriteBool(i & 1);
            b.WriteUTF(kName, true);
        }
        // One object both writes and reads, so its position must return to the start first; the
        // raw side gets the same from a new reader.
        b.SetPosition(0);
        for (int i = 0; i < kRounds; ++i) {
            sum += b.ReadInt();
            sum += b.ReadShort();
            sum += b.ReadUShort();
            sum += b.ReadLong();
            sum += static_cast<int64_t>(b.ReadFloat());
            sum += b.ReadByte();
            sum += b.ReadBool();
            sum += static_cast<int64_t>(b.ReadUTFString().size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.Capacity()));
}

}  // namespace

BENCHMARK(RawWriteRead);
BENCHMARK(ByteArrayWriteRead);
