#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/pb/Context.h"
#include "platform/pb/WireReader.h"

struct lua_State;

namespace pb {

// Decodes wire data into Lua tables. Failures leave a message in the context's `error`.
class MessageDecoder {
public:
    MessageDecoder(lua_State* L, Context& ctx) : m_L(L), m_Ctx(ctx) {}

    // Fills the table at `table` (an absolute index) with a message of type `t`; `fresh`: the
    // table is new and empty.
    bool Decode(const Type& t, const char* data, size_t size, int table, bool fresh);

private:
    bool DecodeMessage(const Type& t, WireReader& r, int table, int depth, bool fresh);
    bool DecodeMapEntry(const Field& f, const char* data, size_t size, int map, int depth);
    // Pushes a scalar (not message) value read with the given wire type.
    bool PushValue(const Field& f, WireReader& r, uint32_t wireType);
    void PushName(int nameIdx);
    // Pushes the table stored under the field, creating it when absent (then `created`).
    int ObtainTable(const Field& f, int table, bool* created = nullptr);
    // Puts the array of repeated field `f` at base + 1 unless it is there already; a new one
    // is made with room for count() values.
    template <typename Count>
    void UseArray(const Field& f, int table, int base, const Field*& arrField, int& arrCount, Count count);
    void ClearOtherOneofs(const Type& t, const Field& f, int table);
    // Adds default values and arrays as the options say; `seen` marks fields read, by index.
    void Finish(const Type& t, int table, uint64_t seen, bool fresh);
    bool Fail(const Type& t, const Field* f, const char* what);

    lua_State* m_L;
    Context& m_Ctx;
    int m_Names = 0;
};

}  // namespace pb
