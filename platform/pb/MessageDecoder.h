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
    MessageDecoder(lua_State* L, Context& ctx) : m_L(L), m_Ctx(ctx), m_Options(ctx.options) {}

    // Fills the table at `table` (an absolute index) with a message of type `t`.
    bool Decode(const Type& t, const char* data, size_t size, int table);
    // Pushes a new table holding a message of type `t`.
    bool DecodeNew(const Type& t, const char* data, size_t size);

private:
    // Where a message's fields go: the table at `table`, or (when `slots` is set) one stack
    // slot per field, by index, for the type's table constructor; `filled` slots are pushed.
    struct Target {
        const Type& t;
        int table;
        int slots;
        int filled;
        int Index(const Field& f) const { return static_cast<int>(&f - t.fields.data()); }
    };

    // One message's decoding between its fields.
    struct Walk {
        Target& to;
        WireReader& r;
        int depth;
        int base;  // where the stack ends between fields when filling a table
        // The array of the repeated field read last, where it is on the stack, and its length.
        const Field* arrField = nullptr;
        int arr = 0;
        int arrCount = 0;
        uint64_t seen = 0;  // fields read here, by index, for filling in defaults
    };

    bool NewMessage(const Type& t, WireReader& r, int depth);
    // Decodes into one slot per field of `t`, pushed from `slots` (the top of the stack + 1) on.
    bool FillSlots(const Type& t, int slots, WireReader& r, int depth);
    // Whether the messages of type `t` going into the array at `arr` (0: one not made yet)
    // can be made by the type's filler, which builds several at a time.
    bool Fills(Type& t, int arr, int depth);
    // Decodes the message at p, n and those of field `f` that follow it in a row into
    // `w.arr`, through the filler: the filler, the array, the count already in it, the
    // count to add, then one slot per field of each message. With `newArray`, `w.arr` holds
    // nil, and the array is made there once the first call's messages are counted.
    bool DecodeRun(Walk& w, const Field& f, const char* p, size_t n, bool newArray);
    bool DecodeMessage(Target& to, WireReader& r, int depth, bool fresh);
    // Reads the fields into `cur`, a copy of `w.to`, marking the scalars read in `seen`.
    bool ReadFields(Walk& w, Target& cur, uint64_t& seen);
    // Every field but the singular scalars: repeated ones, maps, messages, skipped ones.
    // `tag` is as read, not checked yet.
    bool DecodeField(Walk& w, uint64_t tag);
    bool DecodeMapEntry(const Field& f, const char* data, size_t size, int map, int depth);
    // Pushes a scalar (not message) value of `type`, field `f`'s; read with its wire type.
    bool PushValue(FieldType type, const Field& f, WireReader& r);
    void PushName(int nameIdx);
    // Pushes the field's value so far.
    void PushCurrent(const Target& to, const Field& f);
    // Storing field `i` (by index): Reserve before pushing the value, then Store pops it
    // into the field.
    void Reserve(Target& to, int i);
    void Store(Target& to, int i);
    // Pushes the table stored under the field, creating it when absent.
    int ObtainTable(Target& to, const Field& f);
    // Makes `w.arr` the stack index of repeated field `f`'s array unless it is already; a new
    // one is made with room for count() values. Filling a table, a copy is pushed at base + 1.
    template <typename Count>
    void UseArray(Walk& w, const Field& f, Count count);
    void ClearOtherOneofs(Target& to, const Field& f);
    // Adds default arrays, as the options say, and the defaults of the `missing` fields, by index.
    void FillFields(Target& to, uint64_t missing, bool fresh);
    // Whether the options have the defaults of `t`'s fields set one by one.
    bool DefaultsSetByField(const Type& t) const;
    // The rest of the defaults, which work on the whole table: a metatable, or the type's
    // default table.
    void FinishTable(const Type& t, int table);
    bool NeedsFinish(const Type& t) const;
    bool DefaultsByField(const Type& t) const;
    bool Fail(const Type& t, const Field* f, const char* what);

    lua_State* m_L;
    Context& m_Ctx;
    // A copy, which stays in place across the Lua calls that pushing values makes.
    const Options m_Options;
    int m_Names = 0;
};

}  // namespace pb
