#pragma once
#include <string>

#include "platform/pb/Context.h"
#include "platform/pb/WireWriter.h"

struct lua_State;

namespace pb {

// Encodes Lua tables as wire data. Failures leave a message in the context's `error`.
class MessageEncoder {
public:
    MessageEncoder(lua_State* L, Context& ctx, std::string& out) : m_L(L), m_Ctx(ctx), m_W(out) {}

    // Appends the table at `table` (an absolute index) as a message of type `t`.
    bool Encode(const Type& t, int table);

private:
    struct Scalar {
        uint64_t bits = 0;
        const char* data = nullptr;
        size_t size = 0;
    };

    bool EncodeMessage(const Type& t, int table, int depth);
    bool EncodeRepeated(const Field& f, int list, int depth);
    bool EncodeMap(const Field& f, int map, int depth);
    // Writes one value (tag included) of a singular field; zero values skipped unless `always`.
    bool EncodeValue(const Field& f, int idx, bool always, int depth);
    bool ToScalar(const Field& f, int idx, Scalar& out);
    void WriteScalar(FieldType type, const Scalar& s);
    bool Fail(const Field& f, int idx, const char* expected);

    lua_State* m_L;
    Context& m_Ctx;
    WireWriter m_W;
    int m_Names = 0;
};

}  // namespace pb
