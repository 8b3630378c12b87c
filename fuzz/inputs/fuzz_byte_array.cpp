// ByteArray driven by random bytes and a random sequence of calls. Input: a count of
// content bytes, the content, then the calls, each an opcode byte and its arguments. A
// refused call throws eng::GameError, which the scripts see as an error; anything else
// escaping is a fault, and so is a read that returns with the cursor past the end (a text
// read that does not fit returns "" and leaves the cursor where it was: those are not checked).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "net/ByteArray.h"
#include "platform/engine/GameError.h"

using Networks::Utils::ByteArray;

namespace {

// Runs one call on `a`; returns whether the cursor is checked afterwards.
bool Call(ByteArray& a, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 27)) {
    case 0: a.ReadBool(); return true;
    case 1: a.ReadShort(); return true;
    case 2: a.ReadUShort(); return true;
    case 3: a.ReadInt(); return true;
    case 4: a.ReadUInt(); return true;
    case 5: a.ReadLong(); return true;
    case 6: a.ReadULong(); return true;
    case 7: a.ReadFloat(); return true;
    case 8: a.ReadVector2(); return true;
    case 9: a.ReadVector3(); return true;
    case 10: a.ReadUTFString(); return false;
    case 11: a.ReadUTFString(in.ConsumeIntegral<int32_t>()); return false;
    case 12: a.ReadByte(); return true;
    case 13: a.ReadEndUTFString(); return true;
    case 14: a.ReadBytes(in.ConsumeIntegral<int32_t>()); return true;
    case 15: a.ReadLuaBytes(in.ConsumeIntegral<int32_t>()); return true;
    case 16: {
        ByteArray part = a.ReadByteArray(in.ConsumeIntegralInRange<int32_t>(-2, 64));
        part.ReadEndUTFString();
        return true;
    }
    case 17: a.SetPosition(in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(-2, a.Capacity() + 2)
                                            : in.ConsumeIntegral<int32_t>());
        return false;
    case 18: a.WriteInt(in.ConsumeIntegral<int32_t>()); return false;
    case 19: a.WriteByte(in.ConsumeIntegral<uint8_t>()); return false;
    case 20: a.WriteUTF(in.ConsumeRandomLengthString(64), in.ConsumeBool()); return false;
    case 21: a.WriteVector3({in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>(),
                             in.ConsumeFloatingPoint<float>()});
        return false;
    case 22: {
        std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 64));
        a.WriteBytes(bytes);
        return false;
    }
    case 23:
        if (a.Capacity() < 4096) a.WriteByteArray(a);  // doubling, so bounded
        return false;
    case 24: a = a.Clone(); return false;
    case 25: a.Clear(); return false;
    case 26: {
        std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 64));
        a.resetBuff(bytes);
        return false;
    }
    default: a.Buffer(); return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<uint8_t> content = in.ConsumeBytes<uint8_t>(in.ConsumeIntegral<uint16_t>());
    ByteArray a(content);
    for (int calls = 0; calls < 256 && in.remaining_bytes() > 0; ++calls) {
        try {
            if (Call(a, in) && (a.Position() < 0 || a.Position() > a.Capacity())) std::abort();
        } catch (const eng::GameError&) {
        }
    }
    return 0;
}
